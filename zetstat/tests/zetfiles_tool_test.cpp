// The tool that builds the delivered files: what it writes from the sources,
// and its refusals, each naming what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "test_folder.h"
#include "zetstat/resources/file_layouts.h"

namespace zetstat {
namespace {

using testing::ReadBytes;
using testing::ReadText;
using testing::TestFolder;

// The tool's exit code and everything it wrote to stderr.
struct ToolResult {
  int code;
  std::string err;
};

// Copies the Italian sources into src/, lets `change` alter one of them, and
// runs the tool into out/.
ToolResult BuildWith(const std::string& file, const std::function<void(std::string&)>& change) {
  // Paths are relative to the current folder, so a TestFolder must be current. Only the source
  // whose name equals `file` passes through `change`, and "" changes none. Texts are read and
  // written in binary, so line ends reach the tool as they are in the sources.
  std::filesystem::create_directories("src");
  for (const char* name : {"catalogo.txt", "comandi.txt", "profilo.txt", "aiuto.txt"}) {
    std::string text = ReadText(std::filesystem::path(ZETSTAT_SOURCES_DIR) / "it" / name);
    if (file == name) change(text);
    std::ofstream(std::filesystem::path("src") / name, std::ios::binary) << text;
  }
  std::string command = std::string(ZETFILES_PATH) + " src out 2>err.txt";
  int status = std::system(command.c_str());
  // stderr goes to err.txt and is read back; WEXITSTATUS takes the tool's exit code out of the
  // status that system returns.
  return ToolResult{WEXITSTATUS(status), ReadText("err.txt")};
}

// Replaces only the first occurrence. When `from` is absent, the ASSERT fails the test and
// returns, leaving the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

TEST(Zetfiles, BuildsEveryFileFromTheSources) {
  TestFolder folder;
  ToolResult r = BuildWith("", [](std::string&) {});
  ASSERT_EQ(r.code, 0) << r.err;
  // Every layout file the tool is meant to build must exist in out/.
  for (const char* name : {kStringFile, kInformationFile, kErrorFile, kCommandFile, kProfileFile, kHelpFile})
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path("out") / name)) << name;
  EXPECT_FALSE(std::filesystem::exists("out/DATISTAT.ZET")) << "only with --archive";
  // Characters outside ASCII are stored in the PC character set: à is 133.
  std::vector<uint8_t> info = ReadBytes("out/MESSAGIN.ZET");
  // 133 is à in code page 437, and 0xC3 is the lead byte of UTF-8 for characters such as à, so
  // none may be left over.
  EXPECT_NE(std::find(info.begin(), info.end(), 133), info.end());
  EXPECT_EQ(std::find(info.begin(), info.end(), 0xC3), info.end()) << "no UTF-8 left";
}

// One change to a source: `from` is replaced by `to` in `file`, and `named` is a fragment that the
// tool's stderr must contain.
struct Refusal {
  const char* file;
  const char* from;
  const char* to;
  const char* named;  // what the message must name
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.file << ": " << r.named; }

class ZetfilesRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ZetfilesRefuses, WithAMessageNamingTheFault) {
  TestFolder folder;
  const Refusal& c = GetParam();
  ToolResult r = BuildWith(c.file, [&](std::string& text) { Replace(text, c.from, c.to); });
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
  // A refused help source must leave no AIUTO.ZET in out/.
  EXPECT_FALSE(std::filesystem::exists("out/AIUTO.ZET") && std::string(c.file) == "aiuto.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ZetfilesRefuses,
    ::testing::Values(
        Refusal{"catalogo.txt", "ZETS020 \"STATISTICA\"", "ZETS020 \"STATISTICA DESCRITTIVA PER TUTTI I GIORNI\"",
                "catalogo.txt:16: ZETS020 is 41 characters long, its field holds 34"},
        Refusal{"catalogo.txt", "ZETE082 \"Nessun dato da salvare.\"", "", "ZETE082 is missing"},
        Refusal{"catalogo.txt", "ZETI032 \"Dati salvati nell'archivio.\"",
                "ZETI032 \"Dati salvati nell'archivio, con tutti i valori dei campioni e delle classi.\"",
                "ZETI032 is 75 characters long, its field holds 72"},
        Refusal{"catalogo.txt", "ZETS049 \"Media\"", "ZETS049 \"Media\"\nZETS049 \"Media\"", "ZETS049 is given twice"},
        Refusal{"catalogo.txt", "ZETS052 \"Moda\"", "ZETS052 \"Moda \u20ac\"", "character set lacks"},
        Refusal{"comandi.txt", "01 \"Fine\"", "01 \"Fine del programma, subito\"", "comandi.txt:7: command 1 is 26 characters long"},
        Refusal{"comandi.txt", "57 \"Distribuzione\"", "", "command 57 is missing"},
        Refusal{"profilo.txt", "0 0 1.0 0 0\n0 0 1.0 0 0", "0 0 1.0 0 0", "two records"},
        Refusal{"aiuto.txt", "@topic \"SDR \"\n", "@topic \"SDR \"\nuna riga in più\n",
                "topic \"SDM \" starts on line 355, it must start on line 354"},
        Refusal{"aiuto.txt", "@topic \"SA  \"\n", "", "topic \"SAI \" is out of order"},
        Refusal{"aiuto.txt", "CHE COSA FA\n", "CHE COSA FA: una riga troppo lunga per la finestra dell'aiuto, senza dubbio\n",
                "aiuto.txt:21: help line 15 is 75 characters long, a line holds 62"}));

// Cuts the help text just after the 14 characters of the "@topic \"SAC \"\n" line and adds one
// line, leaving 372 lines where 428 are needed.
TEST(Zetfiles, RefusesAHelpTextShorterThanTheLastPage) {
  TestFolder folder;
  ToolResult r = BuildWith("aiuto.txt", [](std::string& text) {
    size_t end = text.rfind("FINE DELL'AIUTO");
    ASSERT_NE(end, std::string::npos);
    text.resize(end);
    size_t sac = text.find("@topic \"SAC \"\n");
    text.resize(sac + 14);
    text += "REGRESSIONE\n";
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("the help text has 372 lines, it needs at least 428"), std::string::npos) << r.err;
}

// The second run reuses the src/ that BuildWith wrote; --archive adds DATISTAT.ZET with a size of
// 0.
TEST(Zetfiles, WritesAnEmptyArchiveWhenAsked) {
  TestFolder folder;
  ASSERT_EQ(BuildWith("", [](std::string&) {}).code, 0);
  std::string command = std::string(ZETFILES_PATH) + " src out2 --archive";
  ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
  ASSERT_TRUE(std::filesystem::exists("out2/DATISTAT.ZET"));
  EXPECT_EQ(std::filesystem::file_size("out2/DATISTAT.ZET"), 0u);
}

}  // namespace
}  // namespace zetstat
