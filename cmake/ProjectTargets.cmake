# What every target of the project shares: its warnings, the include root of
# each layer, and how its test executables are registered with CTest.

# ---------------------------------------------------------------------------
# Warnings, in one place. Every target links `project_warnings` (the top-level
# list links it for all of them); WARNINGS_AS_ERRORS turns each warning into an
# error, as continuous integration builds.
# ---------------------------------------------------------------------------
option(WARNINGS_AS_ERRORS "Stop the build at any compiler warning" OFF)
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)

# ---------------------------------------------------------------------------
# Include roots. Headers are named from the top of the tree
# ("platform/machine.h", "zetstat/toolkit/screen.h"), but each layer sees only
# the folders it may use: a root in the build tree holds one link to the
# layer's own folder, and a library exports just that root. The platform's
# root has no program in it, so `#include "zetstat/..."` in the platform does
# not compile.
# ---------------------------------------------------------------------------
# include_root_of(<folder> <out-var>): the root holding only <folder>, which
# may be a subfolder ("zetstat/toolkit": one layer of a program).
function(include_root_of folder out_var)
  string(REPLACE "/" "_" name ${folder})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# add_include_root(<target> <folder>): <target> and whatever links it may
# include the headers under <folder>.
function(add_include_root target folder)
  include_root_of(${folder} root)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# ---------------------------------------------------------------------------
# add_gtests(<target>): registers each test of a GoogleTest executable with
# CTest. Parameterised tests are named by their generators ("Suite.Test/Name");
# the value printout GoogleTest adds (often heap addresses that change from
# build to build) is left out of the names, so `ctest -R` and test histories
# stay stable.
# ---------------------------------------------------------------------------
function(add_gtests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES ${ARGN})
endfunction()
