// Where zetstat finds its files, as a program installed on Linux does. The
// resource files (catalogues, profile, command and help files) are read from
// the current folder when they are there, for users who keep a set of their
// own, otherwise from the installed set of the language; asking for a
// language takes the installed set. The archive is the current folder's when
// one is there, otherwise the user's own in the user's data folder, made empty
// on first use; the error log is written beside the archive in use.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zetstat {

// The resource files, in the order the program first needs them.
inline constexpr std::array<const char*, 6> kResourceFiles = {"STRINGHE.ZET", "MESSAGIN.ZET", "MESSAGER.ZET",
                                                                "COMANDI.ZET",  "PROFILO.ZET",  "AIUTO.ZET"};

struct FileSearch {
  std::filesystem::path current;                 // the folder the program was started in
  std::vector<std::filesystem::path> installed;  // the installed set's folders, in order
  std::filesystem::path userData;                // the user's data folder (it may not exist yet)
  bool languageChosen = false;                   // the current folder's resource files are not used
};

struct FilePlaces {
  std::map<std::string, std::filesystem::path> folders;  // each file's folder
  std::string missing;                                   // the first resource file found nowhere, or ""
  std::vector<std::filesystem::path> searched;           // where it was looked for
  bool archiveInUserData = false;                        // the archive is the user's own
};

// Looks for every file; nothing is created.
FilePlaces FindFilePlaces(const FileSearch& search);

// The one rule for which archive zetstat and zetstat-archive use: the
// current folder's DATISTAT.ZET (in any case) when anything of that name
// stands there, be it a file, a link that leads nowhere, a folder or a
// FIFO, so that such a thing is reported as the archive that cannot be used
// rather than passed over silently; otherwise the user's own in `userData`
// (usersOwn), which may not exist yet.
struct ArchivePlace {
  std::filesystem::path folder;
  bool usersOwn = false;
};
ArchivePlace ChooseArchive(const std::filesystem::path& current, const std::filesystem::path& userData);

// The installed set's folders for `language` ("it", "en") beside an
// executable in `executableFolder`: PREFIX/share/zetstat/LANGUAGE for an
// installed program, and the build folder's own files for one run where it
// was built.
std::vector<std::filesystem::path> InstalledResourceFolders(const std::filesystem::path& executableFolder,
                                                             const std::string& language);

// Tells the file layer where each file is, and makes the user's data folder
// with an empty archive when the archive goes there.
void UseFilePlaces(const FilePlaces& places);

// Makes the user's data folder when it is missing, so that writers have a
// folder to lock while they make the archive in it.
void MakeDataFolder(const std::filesystem::path& folder);

// The one line that says a resource file was found nowhere.
std::string MissingFileMessage(const FilePlaces& places);

}  // namespace zetstat
