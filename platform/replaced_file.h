#pragma once
// Replacing a file in one step, with every name looked up once: the directory the file lies
// in is held open from the start, the temporary file is made, checked and renamed relative
// to that directory, and after its create nothing is done by a name that could reach
// another file. Each system's calls are in replaced_file_posix.cpp and replaced_file_win32.cpp.

#include <cstdint>
#include <string>

#include "platform/host_files.h"

namespace zenor::hostfiles {

// The file a run replaces, looked up once.
struct ReplacedPlace {
    Handle directory = kNoHandle;  // the directory it lies in, held open
    std::string directoryPath;     // that directory's host path, with its closing separator
    std::string name;              // the file's name in that directory
};

// The place of the file that replacing `hostPath` replaces, its directory opened. On POSIX
// symbolic links are followed, so a link stays a link and a dangling one stands for the file
// it names; Windows replaces a link itself. Throws DosError (reported under dosName).
ReplacedPlace openReplacedPlace(const std::string& hostPath, const std::string& dosName);
void closeReplacedPlace(ReplacedPlace& place);

// Throws the DosError that creating the replaced file would end with (anything but a plain
// file in its place, a file that cannot be opened for writing), reported under dosName.
void checkCreatable(const ReplacedPlace& place, const std::string& dosName);

// The temporary file beside the replaced one, open for writing, and what tells it apart
// from any other file that may come to bear its name.
struct TemporaryFile {
    Handle file = kNoHandle;
    std::uint64_t device = 0;
    std::uint64_t index = 0;  // inode, or Windows' file index
};

// Makes `temporaryName` in the place's directory anew, never writing through whatever else
// bears that name: a stale file or link is removed first, as is an empty directory, and the
// create is exclusive and follows no link. One that keeps appearing in between, or a
// directory that cannot be removed, ends with DOS error 5 reported under temporaryDosName.
TemporaryFile createTemporary(const ReplacedPlace& place, const std::string& temporaryName,
                              const std::string& temporaryDosName);

// Gives the temporary file the replaced file's mode, and its owner and group where the run
// may set them, all on the open file. *ownerKept is false when the owner or group stayed the
// run's own (the mode is set all the same). Nothing when there is no file to replace yet.
HostError keepAttributes(const ReplacedPlace& place, const TemporaryFile& temporary,
                         bool* ownerKept);

// Sends the file's data and attributes to the disk.
HostError flushToDisk(const TemporaryFile& temporary);

// *named: whether `temporaryName` in the place's directory still names the temporary file
// itself, by device and inode (Windows: volume and file index). A failure to look is returned.
HostError checkStillNamed(const ReplacedPlace& place, const std::string& temporaryName,
                          const TemporaryFile& temporary, bool* named);

// Puts the temporary file in the replaced file's place in one step; on failure the replaced
// file is as it was. On POSIX the rename is by name, right after checkStillNamed; Windows
// renames the open file itself and writes the rename through.
HostError replaceWithTemporary(const ReplacedPlace& place, const std::string& temporaryName,
                               const TemporaryFile& temporary);

// Sends the renames in the place's directory to the disk. The files are in place by then
// either way: a directory that cannot be flushed cannot make the run undo them.
void flushRenames(const ReplacedPlace& place);

// The replaced file's content kept under a backup name beside it, one generation. It is made
// before the replacement under `temporaryName` (a hard link to the replaced file, or where
// the file system refuses links a flushed copy with its mode) and renamed over the backup
// after it. `name` is the backup's name: an existing one's own spelling, else the name given.
struct Backup {
    bool made = false;  // false when there was no file to keep
    std::string temporaryName;
    std::string name;
    std::uint64_t device = 0;
    std::uint64_t index = 0;
};

// Makes the backup's temporary file from the replaced file as it is now. Whatever bears the
// temporary name is cleared as for createTemporary, as is an empty directory under the
// backup's name; anything else that keeps the backup from being made throws DosError
// (reported under dosName).
Backup prepareBackup(const ReplacedPlace& place, const std::string& temporaryName,
                     const std::string& backupName, const std::string& dosName);

// Renames the backup's temporary file over the backup, the earlier generation going.
HostError installBackup(const ReplacedPlace& place, const Backup& backup);

// Removes the backup's temporary file, when its name still names it.
void discardBackup(const ReplacedPlace& place, Backup& backup);

// Closes the temporary file and removes it, when its name still names it.
void discardTemporary(const ReplacedPlace& place, const std::string& temporaryName,
                      TemporaryFile& temporary);

}  // namespace zenor::hostfiles
