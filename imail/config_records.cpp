/*
 * Collects the whole records of a fixed-size record file into a vector.
 */
#include "imail/config_records.h"

#include "platform/files.h"

namespace zenor {

std::vector<ConfigRecord> readConfigRecords(std::string_view imailPath) {
    RecordFile configFile;
    configFile.open(joinedPath(imailPath, "IMAIL.CF"), ConfigRecord::kSize);
    std::vector<ConfigRecord> records;
    while (configFile.hasMore()) {
        // Reads straight into the element just appended, without a temporary record.
        configFile.read(records.emplace_back().raw.data());
    }
    configFile.close();
    return records;
}

}  // namespace zenor
