// The text-building hot path of a conversion: area blocks, the division lines around them, and
// a whole group's areas as the conversion loop hands them on. MSGAREA.CTL and zenor.log go to
// /dev/null, so what is timed is the building of the lines, not the disk.
//
//   build/release/bench/zenor_text_building_benchmark

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_area.h"
#include "imail/record_builder.h"
#include "maximus/group_conversion.h"
#include "maximus/msg_area_writer.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "run/status_display.h"
#include "screen/screen_toolkit.h"
#include "util/line_sink.h"

namespace zenor {
namespace {

constexpr std::uint8_t kGroup = 1;
constexpr const char* kGroupEntry = "FIDO Normal 1 Group 1";

// The writer and the status display as the conversion has them, writing into /dev/null.
struct BenchContext {
    BenchContext() {
        console.moveCursor(24, 12);
        status.takeOrigin();
        status.setAreaTotal(32000);
        groups.names[kGroup] = kGroupEntry;
        msgAreaFile.create("/dev/null");
        logFile.create("/dev/null");
    }

    Console console;
    Keyboard keyboard{-1};
    Heap heap;
    ScreenToolkit toolkit{console, keyboard, heap};
    StatusDisplay status{console, toolkit};
    GroupTable groups;
    TextFile msgAreaFile;
    TextFile logFile;
    LineSink msgArea{msgAreaFile};
    LineSink log{logFile};
    MsgAreaWriter writer{msgArea, log, "(dt)", false};
};

// Areas of one group as a large system has them: tags of three levels that change their
// middle and last levels from area to area.
std::vector<std::string> groupAreas(int count) {
    const char* const countries[] = {"GER", "ENG", "FRA", "ITA", "NED", "SWE", "AUT", "SUI"};
    const char* const topics[] = {"SYSOP", "TALK", "TECH", "NEWS", "FILES", "GAMES", "DEV"};
    std::vector<std::string> records;
    for (int i = 0; i < count; ++i) {
        const std::string tag = std::string("FIDO.") + countries[i % 8] + "." +
                                topics[(i / 8) % 7] + std::to_string(i / 56);
        records.push_back(bench::benchArea(i, kGroup, tag).raw());
    }
    return records;
}

void loadRecord(AreaRecord& area, const std::string& record) {
    std::memcpy(area.raw.data(), record.data(), AreaRecord::kSize);
}

// One area block of a tag of one level, which opens and closes no division.
void AreaBlock(benchmark::State& state) {
    BenchContext bench;
    bench.writer.beginGroup(kGroupEntry);
    AreaRecord area;
    loadRecord(area, bench::benchArea(1, kGroup, "SYSOP0").raw());
    for (auto _ : state) {
        bench.writer.writeArea(area);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AreaBlock);

// Area after area of one group: the division lines each opens and closes, and its block.
void DivisionLines(benchmark::State& state) {
    BenchContext bench;
    bench.writer.beginGroup(kGroupEntry);
    const std::vector<std::string> records = groupAreas(448);
    AreaRecord area;
    std::size_t next = 0;
    for (auto _ : state) {
        loadRecord(area, records[next]);
        bench.writer.writeArea(area);
        if (++next == records.size()) {
            next = 0;
            bench.writer.endGroup();
            bench.writer.beginGroup(kGroupEntry);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DivisionLines);

// A group's areas as the conversion loop takes them: the progress display, the area type and
// everything above, per area, inside the group's division.
void GroupAreas(benchmark::State& state) {
    BenchContext bench;
    bench.groups.lastValidGroup = kGroup;
    std::string bytes;
    for (const std::string& record : groupAreas(static_cast<int>(state.range(0))))
        bytes += record;
    const GroupRecords records(FileContent(
        nullptr, 0, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            convertGroups(bench.groups, records, bench.writer, bench.status, "IMAIL"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GroupAreas)->Arg(128);

}  // namespace
}  // namespace zenor

BENCHMARK_MAIN();
