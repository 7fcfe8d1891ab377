#pragma once
// IMAIL.AR, held by one owner from the status box to the end of the split: it opens the file,
// counts its whole records, reads its content once, tells whether that content ends in a part
// shorter than a record, raises DOS's read error for that part, and closes the file.

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace zenor {

class AreaFile {
  public:
    // Opens imail.ar in the IMAIL directory at its first record.
    void open(const std::string& imailPath);
    bool isOpen() const { return file_.isOpen(); }
    std::int64_t recordCount() const { return file_.recordCount(); }
    // The file's whole content as it stands; remembers whether it ends in a cut record.
    FileContent readContent();
    // The content read ends in a part shorter than a record.
    bool endsCut() const { return endsCut_; }
    // The read of that part fails as DOS's read of a short record does: error 100.
    [[noreturn]] void failOnCutRecord() const;
    void close() { file_.close(); }
    const std::string& name() const { return file_.name(); }

  private:
    RecordFile file_;
    bool endsCut_ = false;
};

}  // namespace zenor
