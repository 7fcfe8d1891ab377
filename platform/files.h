#pragma once
// Files under DOS names. A name splits at backslashes and slashes; empty components are
// skipped; a leading separator starts at the host's root; "C:" is an ordinary component.
// Each component is matched exactly, else without regard to case. A created file takes
// the name of an existing file that differs only in case, else the spelling given.
// Every failure throws DosError; nothing returns a raw errno.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/line_safe.h"
#include "platform/process.h"

namespace zenor {

// The host path a DOS name stands for: existing components in their stored spelling,
// the rest as given. Relative names start in the current directory.
std::string hostPathFor(std::string_view dosName);

// The name of `fileName` in `directory` as this system writes it: the directory exactly as
// given, the system's separator ("/" on POSIX, "\" on Windows), the file name.
std::string joinedPath(std::string_view directory, std::string_view fileName);

// As joinedPath, with the file name as it stands on disk when the file exists: a file opened
// as "imail.ar" and stored as IMAIL.AR is named IMAIL.AR. On Windows, whose file systems
// ignore case, the name stays as given.
std::string storedPath(std::string_view directory, std::string_view fileName);

// Opens the file for reading and closes it again: 0 when that worked,
// otherwise the DOS error number of the open. Never throws for the open.
int probeOpen(std::string_view dosName);

// The full DOS-style path of a name in the current directory, as the PC's path
// expansion forms it (a name that is already absolute stays as it is).
std::string expandPath(std::string_view dosName);

// A file's whole content in memory of this object's own: it stays valid after the file is
// closed, until the object goes.
class FileContent {
  public:
    FileContent() = default;
    // Takes over `region` (the host's memory, `regionLength` bytes), which holds the content at
    // `bytes`.
    FileContent(void* region, std::size_t regionLength, std::span<const std::uint8_t> bytes);
    ~FileContent();
    FileContent(FileContent&& other) noexcept;
    FileContent& operator=(FileContent&& other) noexcept;

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }

  private:
    void release();
    void* region_ = nullptr;
    std::size_t regionLength_ = 0;
    std::span<const std::uint8_t> bytes_;
};

// A binary file of fixed-size records: an existing one opened for reading only, a created
// one for reading and writing.
class RecordFile {
  public:
    RecordFile();
    ~RecordFile();
    RecordFile(RecordFile&&) noexcept;
    RecordFile& operator=(RecordFile&&) noexcept;

    void open(std::string_view dosName, std::size_t recordSize);    // existing file, first record
    void create(std::string_view dosName, std::size_t recordSize);  // created or replaced
    bool isOpen() const;
    // Byte position is before the end of the file.
    bool hasMore() const;
    // Reads one record; a read that returns less than a record fails with 100.
    void read(std::uint8_t* record);
    void write(const std::uint8_t* record);
    // Writes the records (recordSize bytes each, in this order) at the current position in
    // as few calls as possible, without copying them first.
    void writeRecords(std::span<const std::uint8_t* const> records);
    std::int64_t recordCount() const;  // whole records only
    std::int64_t length() const;       // bytes
    // The file's whole content as it stands, for a caller that goes over the same records
    // many times.
    FileContent readContent();
    void close();
    const std::string& name() const { return name_; }

  private:
    void openAs(std::string_view dosName, std::size_t recordSize, FileOperation operation);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
};

// Up to `maxBytes` from the start of a file, opened for reading only; nothing when it cannot
// be opened or read. An answer, never an error: the caller decides what a missing file means.
std::optional<std::string> peekFileStart(std::string_view dosName, std::size_t maxBytes);

// The whole content of an existing file, opened for reading only; nothing when no file of
// that name exists. Every other failure throws DosError.
std::optional<FileContent> readWholeFile(std::string_view dosName);

// How a written text file ends its lines and encodes its bytes. DOS, OS/2 and Windows
// installations read CR LF and code page 437; UNIX ports of the same programs read LF.
enum class LineEnd { CrLf, Lf };
enum class TextEncoding {
    Cp437,  // bytes written as given
    Utf8,   // each code page 437 byte written as its character in UTF-8
};
struct TextFormat {
    LineEnd lineEnd = LineEnd::CrLf;
    TextEncoding encoding = TextEncoding::Cp437;
};

// A text file of CP437 bytes, by default with CR LF line ends. Written text is buffered and
// reaches the disk at close, when the buffer fills, and on every way out of the program.
// A written line never breaks inside its text: CR, LF and Ctrl-Z (DOS's end of text) in the
// bytes given become blanks, so only the file's own line ends end lines.
class TextFile {
  public:
    TextFile();
    ~TextFile();
    TextFile(TextFile&&) noexcept;
    TextFile& operator=(TextFile&&) noexcept;

    void openRead(std::string_view dosName);
    void create(std::string_view dosName, TextFormat format = {});
    // As create, for a file that other runs may write at the same moment: it is opened without
    // being cut and locked, waiting up to `wait` for another run to let go (then DOS error 5,
    // "lock"), and only then cut.
    void createLocked(std::string_view dosName, TextFormat format, std::chrono::milliseconds wait);
    // Replacing a file. placeReplacement looks the target up once (on POSIX its links are
    // followed) and holds the directory it lies in open, so every later step works in that
    // directory, whatever is renamed or linked meanwhile; replacedDirectory is that directory's
    // handle, for the run's locks. createReplacing (which places the target first unless it
    // already is) checks `dosName` as create would (a directory in its place, a missing
    // directory, a file that cannot be opened for writing) and then writes to the file named
    // `temporaryName` (a bare name) in the target's directory. finishReplacement gives it the
    // old file's mode (and owner and group where the run may set them) and sends it to the disk;
    // false when the owner or group could not be kept. commit() (finishing first if need be)
    // renames it over the target, keeping the target's spelling, once its name is checked to
    // still name that very file. Until then the target is untouched, and the temporary file is
    // removed on every other way out (close() without commit() included).
    void placeReplacement(std::string_view dosName);
    std::intptr_t replacedDirectory() const;
    std::string replacedDirectoryName() const;  // its host path
    void createReplacing(std::string_view dosName, std::string_view temporaryName,
                         TextFormat format = {});
    bool finishReplacement();
    // The target's previous content, when there is one, is kept as `backupName` beside it
    // (an existing one of any case keeps its spelling; a new one is in lower case when the
    // target's name is): made first as `temporaryName` before the rename, renamed over the
    // backup after it. A backup that cannot be made ends commit() before the rename.
    void keepPreviousAs(std::string_view backupName, std::string_view temporaryName);
    void commit();
    // While replacing: the file commit() replaces, as an absolute host path with its links
    // followed; empty otherwise.
    std::string replacedPath() const;
    // Everything written so far, as a reader of the file will find it: the buffer goes to
    // the disk first, and the bytes are read back from the file.
    FileContent writtenContent();

    bool isOpen() const;
    bool atEnd();
    // Reads up to the next LF; a CR just before it is dropped. At most maxLength bytes
    // are returned, the rest of a longer line is skipped.
    std::string readLine(std::size_t maxLength);
    void write(std::string_view bytes);
    void writeLine(std::string_view bytes) { writeLine({bytes}); }  // bytes, then the line end
    // The pieces one after another, then the line end: a line put together without a string.
    void writeLine(std::initializer_list<std::string_view> pieces) {
        if (!appendQuickly(pieces)) writePieces(pieces, true, true);
    }
    // As write and writeLine, but never converted to UTF-8: for host paths, which are
    // already in the host's own encoding.
    void writeAsGiven(std::string_view bytes);
    void writeLineAsGiven(std::initializer_list<std::string_view> pieces);
    void flush();
    void close();
    const std::string& name() const { return name_; }

  private:
    // The unwritten end of the output buffer, as the quick way into it sees it.
    struct LineBuffer {
        char* at = nullptr;        // where the next line goes
        char* quickEnd = nullptr;  // a line that reaches this far goes through writePieces
        char lineEnd[2] = {};
        std::size_t lineEndSize = 0;
    };

    // A line that leaves the buffer short of a full run, into a file that takes its bytes
    // as they are, is copied straight in: the call costs little more than the copy. False
    // for any other line, which writePieces then takes, with every check. This inline way
    // (with lines_ and the unrolled copy) is the hot path of MSGAREA.CTL: it saves an
    // out-of-line call and a loop per line; the AreaBlock and DivisionLines cases of
    // bench/text_building_benchmark.cpp measure it.
    bool appendQuickly(std::initializer_list<std::string_view> pieces) {
        LineBuffer* const lines = lines_;
        if (lines == nullptr || interrupt::pending != 0) return false;
        std::size_t size = lines->lineEndSize;
        for (const std::string_view piece : pieces)
            size += piece.size();
        if (lines->quickEnd - lines->at < static_cast<std::ptrdiff_t>(size)) return false;
        char* to = lines->at;
        // Unrolled, each piece's copy is made for its own length where the call site fixes it.
#pragma GCC unroll 16
        for (const std::string_view piece : pieces)
            to = linesafe::copy(piece, to);
        // Both bytes, though an LF file ends its lines with one: the buffer has room behind.
        to[0] = lines->lineEnd[0];
        to[1] = lines->lineEnd[1];
        lines->at = to + lines->lineEndSize;
        return true;
    }

    void writePieces(std::initializer_list<std::string_view> pieces, bool convert, bool endLine);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // impl_'s, while it is open for writing: the quick way reaches the buffer through one
    // pointer rather than two; every open, close and move sets it.
    LineBuffer* lines_ = nullptr;
    std::string name_;
};

}  // namespace zenor
