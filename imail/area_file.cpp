/*
 * Wraps the record file that holds IMAIL.AR; endsCut is false until readContent has run.
 */
#include "imail/area_file.h"

#include "imail/records.h"
#include "platform/dos_error.h"

namespace zenor {

void AreaFile::open(const std::string& imailPath) {
    file_.open(joinedPath(imailPath, "imail.ar"), AreaRecord::kSize);
}

FileContent AreaFile::readContent() {
    FileContent content = file_.readContent();
    // 4,457 bytes are two records of 2,228 and 1 over: cut.
    endsCut_ = content.bytes().size() % AreaRecord::kSize != 0;
    return content;
}

void AreaFile::failOnCutRecord() const {
    throw DosError(dos::kDiskReadError, "read", file_.name());
}

}  // namespace zenor
