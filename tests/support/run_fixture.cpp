#include "tests/support/run_fixture.h"

#include <algorithm>
#include <filesystem>

namespace zenor::testing {

namespace {

template <typename Builder>
std::string joined(const std::vector<Builder>& records) {
    std::string bytes;
    for (const Builder& record : records)
        bytes += record.raw();
    return bytes;
}

}  // namespace

std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string recordBytes(const std::vector<AreaBuilder>& records) {
    return joined(records);
}
std::string recordBytes(const std::vector<ConfigBuilder>& records) {
    return joined(records);
}
std::string recordBytes(const std::vector<GroupBuilder>& records) {
    return joined(records);
}

#ifdef _WIN32
RunFixture::RunFixture() : nullInput_(::_open("NUL", _O_RDONLY | _O_BINARY)) {
#else
RunFixture::RunFixture() : nullInput_(::open("/dev/null", O_RDONLY | O_CLOEXEC)) {
#endif
    std::filesystem::create_directory(dir.path() / "IMAIL");
    std::filesystem::create_directory(dir.path() / "MAX");
}

RunFixture::~RunFixture() {
    if (nullInput_ >= 0) ::close(nullInput_);
}

void RunFixture::writeConfig(const std::vector<ConfigBuilder>& records) const {
    dir.writeFile("IMAIL/IMAIL.CF", recordBytes(records));
}

void RunFixture::writeGroups(const std::vector<GroupBuilder>& records) const {
    dir.writeFile("IMAIL/IMAIL.GR", recordBytes(records));
}

void RunFixture::writeAreas(const std::vector<AreaBuilder>& records,
                            const std::string& trailing) const {
    dir.writeFile("IMAIL/IMAIL.AR", recordBytes(records) + trailing);
}

void RunFixture::writeAccess(const std::vector<std::string>& lines) const {
    dir.writeFile("MAX/ACCESS.CTL", crlfLines(lines));
}

void RunFixture::writeSmallSystem(const std::vector<AreaBuilder>& areas) const {
    writeConfig({ConfigBuilder()
                     .systemName("Test BBS")
                     .aka(0, {2, 999, 100, 0})
                     .netmailPath("C:\\MAX\\MSG\\NETMAIL")});
    writeGroups({GroupBuilder().name("FIDO Echomail").level(10)});
    writeAreas(areas);
    writeAccess({"Access Normal", "        Level 10", "End Access"});
}

void RunFixture::writeOneAreaSystem() const {
    writeSmallSystem({AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)});
}

void RunFixture::writeSmallSystemOverPrevious(const std::vector<AreaBuilder>& areas) const {
    writeSmallSystem(areas);
    dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
}

void RunFixture::writeTwoAreasOverPrevious() const {
    writeSmallSystemOverPrevious({AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91),
                                  AreaBuilder().tag("LOCAL.CHAT").group(1).areaType(0x82)});
}

std::string RunFixture::screenText(int column, int row, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(console.cell(column + i, row).character);
    return text;
}

std::vector<std::string> RunFixture::fileNames(const std::string& relativeDir) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / relativeDir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> RunFixture::filesIn(const std::string& relativeDir) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / relativeDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        files[name] = dir.readFile(relativeDir.empty() ? name : relativeDir + "/" + name);
    }
    return files;
}

}  // namespace zenor::testing
