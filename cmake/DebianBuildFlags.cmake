# The hardening a Debian package is built with, from dpkg-buildflags (with
# every hardening feature: fortified functions, stack protector, read-only
# relocations bound at start, PIE). Only the hardening is taken: the build
# type keeps its own optimisation and debugging flags. Left out of sanitizer
# and fuzzing builds, which instrument the code their own way.
option(DEBIAN_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DEBIAN_HARDENING AND DPKG_BUILDFLAGS AND NOT SANITIZE AND NOT FUZZ)
  # dpkg_buildflags(VARIABLE KIND): the hardening flags of one kind, as a list.
  function(dpkg_buildflags variable kind)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    set(${variable} ${flags} PARENT_SCOPE)
  endfunction()
  dpkg_buildflags(hardening_cppflags CPPFLAGS)
  dpkg_buildflags(hardening_cxxflags CXXFLAGS)
  dpkg_buildflags(hardening_ldflags LDFLAGS)
  # Fortified functions need an optimised build.
  foreach(flag ${hardening_cppflags})
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
      add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    else()
      add_compile_options(${flag})
    endif()
  endforeach()
  add_compile_options(${hardening_cxxflags})
  add_link_options(${hardening_ldflags})
  message(STATUS "Hardening flags from dpkg-buildflags: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags}")
endif()
