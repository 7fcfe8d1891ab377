#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backup_name.h"
#include "platform/cp437.h"
#include "platform/directory_locks.h"
#include "platform/files.h"
#include "platform/host_files.h"
#include "platform/line_safe.h"
#include "platform/process.h"
#include "platform/replaced_file.h"

namespace zenor {

namespace {

// Text output reaches the disk in runs of this size: a file others may read while it grows,
// such as the log, in small ones; a replacement, which nobody sees before it is committed, in
// larger ones, which cost the file system less work per byte.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;
constexpr std::size_t kReplacementBufferBytes = 256 * 1024;

// The most bytes a code page 437 character takes in UTF-8 (all of them lie below U+10000).
constexpr std::size_t kLongestUtf8 = 3;

// The DOS name of the file `name` beside the file `dosName`.
std::string besideDosName(const std::string& dosName, std::string_view name) {
    const auto separator = dosName.find_last_of("\\/");
    if (separator == std::string::npos) return std::string(name);
    return dosName.substr(0, separator + 1) + std::string(name);
}

// The whole content of the open `file`, read whole, as a record file's is; the file stays open.
FileContent loadOpenFile(hostfiles::Handle file, const std::string& hostPath,
                         const std::string& dosName) {
    std::int64_t length = 0;
    if (const hostfiles::HostError failure = hostfiles::fileLength(file, &length); failure != 0)
        hostfiles::throwHostError(failure, FileOperation::Read, hostPath, dosName);
    if (length == 0) return {};
    void* region = nullptr;
    std::size_t regionLength = 0;
    std::span<const std::uint8_t> bytes;
    if (const hostfiles::HostError failure = hostfiles::loadContent(
            file, static_cast<std::size_t>(length), &region, &regionLength, &bytes);
        failure != 0) {
        hostfiles::throwHostError(failure, FileOperation::Read, hostPath, dosName);
    }
    return FileContent(region, regionLength, bytes);
}

// As loadOpenFile; the file is closed.
FileContent loadWhole(hostfiles::Handle file, const std::string& hostPath,
                      const std::string& dosName) {
    struct Closer {
        hostfiles::Handle file;
        ~Closer() { hostfiles::closeFile(file); }
    } closer{file};
    return loadOpenFile(file, hostPath, dosName);
}

}  // namespace

std::optional<FileContent> readWholeFile(std::string_view dosName) {
    const std::string name(dosName);
    const std::string hostPath = hostfiles::hostPathForOpen(dosName, FileOperation::Open);
    hostfiles::Handle file = hostfiles::kNoHandle;
    const int error =
        hostfiles::tryOpenHostFile(hostPath, hostfiles::OpenMode::Read, FileOperation::Open, &file,
                                   hostfiles::OpenedKind::Input);
    if (error == dos::kFileNotFound) return std::nullopt;
    if (error != 0) throw DosError(error, hostfiles::operationName(FileOperation::Open), name);
    return loadWhole(file, hostPath, name);
}

struct TextFile::Impl : TextFile::LineBuffer {
    hostfiles::Handle fd = hostfiles::kNoHandle;
    bool writing = false;
    std::string hostPath;
    std::string dosName;

    std::vector<char> input;
    std::size_t inputAt = 0;
    std::size_t inputEnd = 0;

    // Written bytes not yet on disk: those of output before `at` (LineBuffer). A plain
    // buffer rather than a string, so a short piece costs a copy and little else.
    std::vector<char> output;
    std::size_t runBytes = kOutputBufferBytes;  // the buffer goes to the disk when this full
    std::string converted;                      // a piece in UTF-8 on its way into output
    TextFormat format;

    // Replacing: the target's DOS name stays in dosName; place is where the target lies,
    // looked up once, and the temporary file `temporaryName` beside it is `temporary` (whose
    // handle is fd) until it is renamed over the target.
    bool replacing = false;
    hostfiles::ReplacedPlace place;
    std::string temporaryName;
    hostfiles::TemporaryFile temporary;
    bool finished = false;  // the temporary file's content, permissions and flush are done
    // The target's previous content is kept under backupName (when given), made first
    // under backupTemporaryName.
    std::string backupName;
    std::string backupTemporaryName;
    hostfiles::Backup backup;

    ~Impl() {
        // Failures here have no one left to report to; close() and commit() report them. An
        // unfinished replacement is only discarded.
        if (fd != hostfiles::kNoHandle && !replacing) {
            writeOutput();
            hostfiles::closeFile(fd);
        }
        discardTemporary();
        hostfiles::closeReplacedPlace(place);
    }

    // What reached the file: its length, and its length up to the last line end in it.
    // A created file starts empty and is written from its start, in order.
    std::size_t written = 0;
    std::size_t wholeLines = 0;
    // The errno of a write that failed. The file has been cut back to its last line end and
    // takes nothing more, so no later line can land behind a gap or a part of a line.
    int failedWrite = 0;

    std::size_t outputUsed() const {
        return at == nullptr ? 0 : static_cast<std::size_t>(at - output.data());
    }

    // The buffer for a file created for writing, and the line end the quick way writes.
    void startOutput() {
        output.resize(runBytes);
        at = output.data();
        const bool lf = format.lineEnd == LineEnd::Lf;
        lineEnd[0] = lf ? '\n' : '\r';
        lineEnd[1] = lf ? '\0' : '\n';
        lineEndSize = lf ? 1 : 2;
        openQuickWay();
    }

    // Lines go the quick way while they leave the buffer short of a full run: the one that
    // fills it goes through writePieces, which sends the run to the disk. A file that
    // converts its text to UTF-8 takes every line through writePieces: its quick way ends
    // at the buffer's start, which `at` never lies before.
    void openQuickWay() {
        const bool quick = fd != hostfiles::kNoHandle && writing &&
                           format.encoding == TextEncoding::Cp437 && !output.empty();
        quickEnd = quick ? output.data() + (runBytes - 1) : output.data();
    }

    int writeOutput() {
        const std::size_t used = outputUsed();
        if (used == 0) return 0;
        if (failedWrite == 0) {
            failedWrite = hostfiles::writeAll(fd, output.data(), used, -1);
            if (failedWrite == 0) {
                noteWritten(used);
            } else {
                cutToLastLineEnd();
            }
        }
        at = output.data();
        return failedWrite;
    }

    void noteWritten(std::size_t bytes) {
        const std::size_t lastEnd = std::string_view(output.data(), bytes).rfind('\n');
        if (lastEnd != std::string_view::npos) wholeLines = written + lastEnd + 1;
        written += bytes;
    }

    // After a failed write: of what the disk took, only whole lines stay. Where the file
    // cannot be looked at or cut (not a plain file), it stays as the disk left it.
    void cutToLastLineEnd() {
        std::int64_t fileLength = 0;
        if (!hostfiles::plainFileLength(fd, &fileLength)) return;
        const auto length = static_cast<std::size_t>(fileLength);
        if (length > written) noteWritten(std::min(length - written, outputUsed()));
        if (wholeLines < length) hostfiles::setLength(fd, static_cast<std::int64_t>(wholeLines));
    }

    void discardTemporary() {
        if (!replacing) return;
        hostfiles::discardBackup(place, backup);
        hostfiles::discardTemporary(place, temporaryName, temporary);
        fd = hostfiles::kNoHandle;
        openQuickWay();
        clearTemporaryFile();
        replacing = false;
    }

    // Appends a line's pieces, each converted to UTF-8 where the file asks for it and with
    // every byte that would end a line, or the whole text for DOS, turned into a blank; then
    // the file's line end when `endLine` asks for it. A UTF-8 sequence holds no such byte, so
    // the conversion may come first. The room for the line is made once, and the blanking
    // goes along with the copy: a second pass over the bytes just stored would have to wait
    // for those stores.
    void appendLine(std::initializer_list<std::string_view> pieces, bool convert, bool endLine) {
        const bool toUtf8 = convert && format.encoding == TextEncoding::Utf8;
        const std::string_view ending(lineEnd, endLine ? lineEndSize : 0);
        std::size_t textSize = 0;
        for (const std::string_view piece : pieces)
            textSize += piece.size();
        char* to = roomFor((toUtf8 ? kLongestUtf8 : 1) * textSize + ending.size());
        for (const std::string_view piece : pieces)
            to = linesafe::copy(toUtf8 ? utf8Of(piece) : piece, to);
        at = std::copy(ending.begin(), ending.end(), to);
    }

    // Bytes below 0x80 are the same in UTF-8, and area texts are nearly always made of them:
    // such a piece is taken as it is. A converted one is valid until the next conversion.
    std::string_view utf8Of(std::string_view bytes) {
        if (isAscii(bytes)) return bytes;
        converted.clear();
        for (const char c : bytes)
            appendTextUtf8(converted, static_cast<std::uint8_t>(c));
        return converted;
    }

    // Where the next `size` bytes go, the buffer grown to take them.
    char* roomFor(std::size_t size) {
        const std::size_t used = outputUsed();
        if (output.size() - used < size) {
            output.resize(std::max(2 * output.size(), used + size + runBytes));
            at = output.data() + used;
            openQuickWay();
        }
        return at;
    }

    static bool isAscii(std::string_view bytes) {
        unsigned char seen = 0;
        for (const char c : bytes)
            seen = static_cast<unsigned char>(seen | static_cast<unsigned char>(c));
        return seen < 0x80;
    }

    [[noreturn]] void fail(int hostErrno, FileOperation operation) const {
        hostfiles::throwHostError(hostErrno, operation, hostPath, dosName);
    }

    // False at the end of the file.
    bool fillInput() {
        if (inputAt < inputEnd) return true;
        input.resize(hostfiles::kBufferBytes);
        inputAt = 0;
        inputEnd = 0;
        std::size_t got = 0;
        const hostfiles::HostError failure =
            hostfiles::readSome(fd, input.data(), input.size(), -1, &got);
        if (failure != 0) fail(failure, FileOperation::Read);
        inputEnd = got;
        return got > 0;
    }

    // Closes the descriptor, reporting a failure of the last writes or of the close.
    void closeDescriptor() {
        const int writeFailure = writeOutput();
        const hostfiles::Handle closed = fd;
        fd = hostfiles::kNoHandle;
        openQuickWay();
        const hostfiles::HostError closeFailure = hostfiles::closeFile(closed);
        if (writeFailure != 0) fail(writeFailure, FileOperation::Write);
        if (closeFailure != 0) fail(closeFailure, FileOperation::Close);
    }
};

TextFile::TextFile() = default;
TextFile::~TextFile() = default;

TextFile::TextFile(TextFile&& other) noexcept
    : impl_(std::move(other.impl_)),
      lines_(std::exchange(other.lines_, nullptr)),
      name_(std::move(other.name_)) {}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
    if (this != &other) {
        lines_ = std::exchange(other.lines_, nullptr);
        impl_ = std::move(other.impl_);
        name_ = std::move(other.name_);
    }
    return *this;
}

void TextFile::openRead(std::string_view dosName) {
    impl_.reset();
    lines_ = nullptr;
    name_ = std::string(dosName);
    auto impl = std::make_unique<Impl>();
    impl->dosName = name_;
    impl->hostPath = hostfiles::hostPathForOpen(dosName, FileOperation::Open);
    impl->fd = hostfiles::openHostFile(impl->hostPath, hostfiles::OpenMode::Read,
                                       FileOperation::Open, name_);
    impl_ = std::move(impl);
}

void TextFile::create(std::string_view dosName, TextFormat format) {
    impl_.reset();
    lines_ = nullptr;
    name_ = std::string(dosName);
    auto impl = std::make_unique<Impl>();
    impl->dosName = name_;
    impl->format = format;
    impl->hostPath = hostfiles::hostPathForOpen(dosName, FileOperation::Create);
    impl->writing = true;
    impl->fd = hostfiles::openHostFile(impl->hostPath, hostfiles::OpenMode::CreateTruncated,
                                       FileOperation::Create, name_);
    impl->startOutput();
    impl_ = std::move(impl);
    lines_ = impl_.get();
}

void TextFile::createLocked(std::string_view dosName, TextFormat format,
                            std::chrono::milliseconds wait) {
    impl_.reset();
    lines_ = nullptr;
    name_ = std::string(dosName);
    auto impl = std::make_unique<Impl>();
    impl->dosName = name_;
    impl->format = format;
    impl->hostPath = hostfiles::hostPathForOpen(dosName, FileOperation::Create);
    impl->writing = true;
    impl->fd = hostfiles::openHostFile(impl->hostPath, hostfiles::OpenMode::CreateKept,
                                       FileOperation::Create, name_);
    Impl& file = *impl;
    impl_ = std::move(impl);
    // Cut only once it is this run's: another run may still be writing it. A device in its
    // place (the null device, to discard the log) has nothing to cut.
    lockFile(file.fd, name_, wait);
    std::int64_t length = 0;
    if (hostfiles::plainFileLength(file.fd, &length) && length > 0) {
        if (const hostfiles::HostError failure = hostfiles::setLength(file.fd, 0); failure != 0) {
            file.fail(failure, FileOperation::Create);
        }
    }
    file.startOutput();
    lines_ = impl_.get();
}

void TextFile::placeReplacement(std::string_view dosName) {
    impl_.reset();
    lines_ = nullptr;
    name_ = std::string(dosName);
    auto impl = std::make_unique<Impl>();
    impl->dosName = name_;
    impl->place = hostfiles::openReplacedPlace(
        hostfiles::hostPathForOpen(dosName, FileOperation::Create), name_);
    impl_ = std::move(impl);
}

std::intptr_t TextFile::replacedDirectory() const {
    return impl_ == nullptr ? hostfiles::kNoHandle : impl_->place.directory;
}

std::string TextFile::replacedDirectoryName() const {
    if (impl_ == nullptr) return {};
    std::string name = impl_->place.directoryPath;
    if (name.size() > 1 && name.back() == hostfiles::kSeparator) name.pop_back();
    return name.empty() ? std::string(".") : name;
}

void TextFile::createReplacing(std::string_view dosName, std::string_view temporaryName,
                               TextFormat format) {
    const bool placed = impl_ != nullptr && impl_->place.directory != hostfiles::kNoHandle &&
                        impl_->fd == hostfiles::kNoHandle && name_ == dosName;
    if (!placed) placeReplacement(dosName);
    Impl& file = *impl_;

    // First the failures that creating the target itself would have. What is replaced must
    // be a plain file: a directory, FIFO or device in its place is refused.
    hostfiles::checkCreatable(file.place, name_);

    file.format = format;
    file.temporaryName = std::string(temporaryName);
    file.hostPath = file.place.directoryPath + file.temporaryName;
    file.writing = true;
    file.temporary = hostfiles::createTemporary(file.place, file.temporaryName,
                                                besideDosName(name_, temporaryName));
    file.fd = file.temporary.file;
    file.replacing = true;
    // The interrupt handler removes it by its name in the directory held open.
    registerTemporaryFile(file.place.directory, file.temporaryName,
                          hostfiles::absolutePath(file.hostPath));
    file.runBytes = kReplacementBufferBytes;
    file.startOutput();
    lines_ = impl_.get();
}

void TextFile::keepPreviousAs(std::string_view backupName, std::string_view temporaryName) {
    if (impl_ == nullptr || !impl_->replacing) return;
    impl_->backupName = std::string(backupName);
    impl_->backupTemporaryName = std::string(temporaryName);
}

bool TextFile::finishReplacement() {
    if (impl_ == nullptr || !impl_->replacing) return true;
    Impl& file = *impl_;
    if (const int writeFailure = file.writeOutput(); writeFailure != 0) {
        file.fail(writeFailure, FileOperation::Write);
    }
    bool ownerKept = true;
    if (const hostfiles::HostError failure =
            hostfiles::keepAttributes(file.place, file.temporary, &ownerKept);
        failure != 0) {
        file.fail(failure, FileOperation::Write);
    }
    // Content, mode and owner on the disk before the rename can make them the target's.
    if (const hostfiles::HostError failure = hostfiles::flushToDisk(file.temporary); failure != 0) {
        file.fail(failure, FileOperation::Write);
    }
    file.finished = true;
    return ownerKept;
}

void TextFile::commit() {
    if (impl_ == nullptr) return;
    Impl& file = *impl_;
    if (!file.replacing) {
        close();
        return;
    }
    if (!file.finished) finishReplacement();
    const std::string target = file.place.directoryPath + file.place.name;
    bool named = false;
    if (const hostfiles::HostError failure =
            hostfiles::checkStillNamed(file.place, file.temporaryName, file.temporary, &named);
        failure != 0) {
        file.discardTemporary();
        hostfiles::throwHostError(failure, FileOperation::Rename, file.hostPath, name_);
    }
    // Another file put under the temporary name since it was made is never renamed, nor
    // removed: it is not this run's.
    if (!named) {
        file.discardTemporary();
        throw DosError(dos::kAccessDenied, "rename", name_);
    }
    // The previous content is kept before it is replaced: a backup that cannot be made ends
    // the run with the previous file in place.
    if (!file.backupName.empty()) {
        file.backup = hostfiles::prepareBackup(file.place, file.backupTemporaryName,
                                               backupNameFor(file.place.name, file.backupName),
                                               besideDosName(name_, file.backupName));
    }
    // The last moment a signal can still keep the previous file: it ends the run with the
    // temporary file removed rather than with the new file in place and an interrupt.
    throwIfInterrupted();
    if (const hostfiles::HostError failure =
            hostfiles::replaceWithTemporary(file.place, file.temporaryName, file.temporary);
        failure != 0) {
        file.discardTemporary();
        hostfiles::throwHostError(failure, FileOperation::Rename, target, name_);
    }
    clearTemporaryFile();
    file.replacing = false;
    // The new file is in place: a backup that cannot take its name now leaves the one
    // before it as it was rather than a temporary file.
    if (hostfiles::installBackup(file.place, file.backup) != 0) {
        hostfiles::discardBackup(file.place, file.backup);
    }
    file.backup.made = false;
    hostfiles::flushRenames(file.place);
    // Its content reached the disk before the rename; a failing close changes nothing now.
    const hostfiles::Handle closed = file.fd;
    file.fd = hostfiles::kNoHandle;
    file.openQuickWay();
    hostfiles::closeFile(closed);
}

std::string TextFile::replacedPath() const {
    if (impl_ == nullptr || !impl_->replacing) return std::string();
    return hostfiles::absolutePath(impl_->place.directoryPath + impl_->place.name);
}

FileContent TextFile::writtenContent() {
    flush();
    if (!isOpen()) return {};
    // The new file of a replacement is read through its own handle: its name may meanwhile
    // name another file.
    if (impl_->replacing) return loadOpenFile(impl_->fd, impl_->hostPath, name_);
    const hostfiles::Handle file = hostfiles::openHostFile(
        impl_->hostPath, hostfiles::OpenMode::Read, FileOperation::Open, name_);
    return loadWhole(file, impl_->hostPath, name_);
}

bool TextFile::isOpen() const {
    return impl_ != nullptr && impl_->fd != hostfiles::kNoHandle;
}

bool TextFile::atEnd() {
    if (!isOpen() || impl_->writing) return true;
    return !impl_->fillInput();
}

std::string TextFile::readLine(std::size_t maxLength) {
    if (!isOpen() || impl_->writing) throw DosError(dos::kFileNotOpenForInput, "read", name_);
    Impl& file = *impl_;
    std::string line;
    std::size_t seen = 0;
    while (file.fillInput()) {
        const char* start = file.input.data() + file.inputAt;
        const std::size_t available = file.inputEnd - file.inputAt;
        const void* found = std::memchr(start, '\n', available);
        const std::size_t take =
            found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - start)
                             : available;
        if (seen < maxLength) line.append(start, std::min(take, maxLength - seen));
        seen += take;
        file.inputAt += take;
        if (found != nullptr) {
            ++file.inputAt;
            // The CR of a CR LF pair, when it was kept within maxLength.
            if (line.size() == seen && !line.empty() && line.back() == '\r') line.pop_back();
            break;
        }
    }
    return line;
}

void TextFile::write(std::string_view bytes) {
    writePieces({bytes}, true, false);
}

void TextFile::writeAsGiven(std::string_view bytes) {
    writePieces({bytes}, false, false);
}

void TextFile::writeLineAsGiven(std::initializer_list<std::string_view> pieces) {
    writePieces(pieces, false, true);
}

void TextFile::writePieces(std::initializer_list<std::string_view> pieces, bool convert,
                           bool endLine) {
    if (!isOpen() || !impl_->writing) throw DosError(dos::kFileNotOpenForOutput, "write", name_);
    // One check before the text: a line once begun is written whole, so an interrupt never
    // leaves one without its end.
    throwIfInterrupted();
    Impl& file = *impl_;
    file.appendLine(pieces, convert, endLine);
    if (file.outputUsed() >= file.runBytes) flush();
}

void TextFile::flush() {
    if (!isOpen() || !impl_->writing) return;
    const int failure = impl_->writeOutput();
    if (failure != 0) impl_->fail(failure, FileOperation::Write);
}

void TextFile::close() {
    if (impl_ == nullptr) return;
    // A replacement that was never committed leaves the target as it was.
    if (impl_->replacing) {
        impl_->discardTemporary();
        return;
    }
    if (impl_->fd != hostfiles::kNoHandle) impl_->closeDescriptor();
}

}  // namespace zenor
