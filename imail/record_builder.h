#pragma once
// Builds IMAIL records from readable values, for the example configuration, the
// benchmark generator and the tests. Fields not set stay zero.

#include <cstdint>
#include <string>
#include <string_view>

#include "imail/records.h"

namespace zenor {

class AreaBuilder {
  public:
    AreaBuilder& tag(std::string_view text);  // written into the 51-byte field; rest stays
    AreaBuilder& description(std::string_view text);
    AreaBuilder& originText(std::string_view text);
    AreaBuilder& group(std::uint8_t value);
    AreaBuilder& originAkas(std::uint8_t a, std::uint8_t b);
    AreaBuilder& areaType(std::uint8_t value);
    AreaBuilder& messagePath(std::string_view text);
    AreaBuilder& areaFlags(std::uint8_t value);
    AreaBuilder& deleted();  // IMAIL's deleted flag, bit 5 of byte 310
    AreaBuilder& renum(std::uint16_t max, std::uint8_t days);
    AreaBuilder& levels(std::uint16_t read, std::uint16_t write);
    // Raw bytes at an offset, for leftovers behind a NUL and other odd fields.
    AreaBuilder& bytes(std::size_t offset, std::string_view data);
    const AreaRecord& record() const { return record_; }
    std::string raw() const;

  private:
    AreaRecord record_;
};

// Starts as IMAIL 1.75 writes it: release 1.75, structure version 5.10.
class ConfigBuilder {
  public:
    ConfigBuilder();
    ConfigBuilder& version(std::uint8_t releaseMajor, std::uint8_t releaseMinor,
                           std::uint8_t structureMajor, std::uint8_t structureMinor);
    ConfigBuilder& systemName(std::string_view text);
    ConfigBuilder& aka(std::uint8_t k, NetAddress address);
    ConfigBuilder& netmailPath(std::string_view text);
    ConfigBuilder& bytes(std::size_t offset, std::string_view data);
    std::string raw() const;

  private:
    ConfigRecord record_;
};

class GroupBuilder {
  public:
    GroupBuilder& name(std::string_view text);  // up to 27 bytes; a NUL follows when it fits
    GroupBuilder& level(std::int16_t value);
    GroupBuilder& bytes(std::size_t offset, std::string_view data);
    std::string raw() const;

  private:
    GroupRecord record_;
};

}  // namespace zenor
