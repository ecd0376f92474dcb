// The event editor on a list of 1000 entries, on the script console and
// in-memory files. Targets: every key answered in under a millisecond of
// processor time, a synchronize in under ten, and a bar move that changes only
// its two rows. Each benchmark runs one command with its keys; the counter
// "keys" says how many keys it reads, so the time per key is at most the
// time shown. The frame benchmarks report the bytes that the frame writer
// sends to the terminal for one key, and how many screen rows they change.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "formats/event_list_file.h"
#include "formats/settings_file.h"
#include "platform/frame_writer.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "shared/day_numbers.h"
#include "tools/editor_session.h"
#include "tools/entry_commands.h"
#include "tools/list_screen.h"
#include "tools/synchronize.h"

namespace {

constexpr int ENTRY_COUNT = 1000;

const std::string SETTINGS =
    "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
    "3,21,22,0,0,0,1,N\r\n04/12/1981,07:00:03,04/14/1981,10:20:57\r\n";

// METs in a scrambled order, with a date now and then, as a list grows by hand.
formats::EventList ScrambledList(int count) {
  formats::EventList list;
  list.listKind = formats::ListKind::Met;
  std::uint32_t seed = 12345;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    const unsigned minutes = (seed >> 8) % 20000;
    char time[32];
    if (i % 50 == 49) {
      std::snprintf(time, sizeof time, "04/%02u/1981  %02u:%02u:00", 12 + minutes % 10,
                    minutes / 60 % 24, minutes % 60);
    } else {
      std::snprintf(time, sizeof time, "+%02u/%02u:%02u:00", minutes / 1440, minutes / 60 % 24,
                    minutes % 60);
    }
    list.entries.push_back({"PAYLOAD OPERATIONS EVENT NUMBER " + std::to_string(i), time});
  }
  return list;
}

// One visit to the editor with the list loaded and the list screen drawn.
struct Visit {
  platform::ScriptConsole console;
  platform::MemoryFiles files;
  tools::Tools tools{console, files, formats::ParseSettings(SETTINGS, 0)};
  tools::Editor editor{tools, ScrambledList(ENTRY_COUNT), {}};

  Visit() {
    tools::EditorSession& session = editor.session;
    session.editFileName = "LIST.TXT";
    session.gmtDifferenceHours = -5;
    session.launchDayNumber = shared::DayNumberFromLocalDateTime("04/12/1981", "07:00:03", -5);
    session.helpLineShown = true;
    files.files["LIST.TXT"] = formats::EventFileBytes(editor.list);
    files.files["TEN.TXT"] = formats::EventFileBytes(ScrambledList(10));
    tools::DrawListScreen(editor);
  }
  // The bar on an entry in the middle of the list.
  void SelectMiddle() {
    editor.session.firstRow = 496;
    tools::ChangePage(editor, 0);
    for (int i = 0; i < 5; ++i) tools::MoveBarDown(editor);
  }
};

void BM_MoveBarDown(benchmark::State& state) {
  Visit visit;
  for (auto _ : state) tools::MoveBarDown(visit.editor);
  state.counters["keys"] = 1;
}
BENCHMARK(BM_MoveBarDown)->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& state) {
  Visit visit;
  for (auto _ : state) {
    tools::ChangePage(visit.editor, 1);
    if (visit.editor.session.firstRow > 980) visit.editor.session.firstRow = 1;
  }
  state.counters["keys"] = 1;
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond);

// The date and time view converts the 15 METs of a page at each drawing.
void BM_PageDownInDateTimeView(benchmark::State& state) {
  Visit visit;
  visit.editor.session.dateTimeView = true;
  for (auto _ : state) {
    tools::ChangePage(visit.editor, 1);
    if (visit.editor.session.firstRow > 980) visit.editor.session.firstRow = 1;
  }
  state.counters["keys"] = 1;
}
BENCHMARK(BM_PageDownInDateTimeView)->Unit(benchmark::kMicrosecond);

// U with a new event text and a date typed into an MET list; then M back to
// the old time, which scans the whole list.
void BM_UpdateThenMultiUpdate(benchmark::State& state) {
  Visit visit;
  visit.SelectMiddle();
  const std::string old = visit.editor.Entry(visit.editor.session.selectedIndex).timeText;
  const std::string keys = "Renamed event\r04/14/1981  13:20:56\r\r" + old + "\r";
  for (auto _ : state) {
    visit.console.Type(keys);
    tools::UpdateEntry(visit.editor);
    tools::MultiUpdateEntries(visit.editor);
  }
  state.counters["keys"] = static_cast<double>(keys.size() + 2);
}
BENCHMARK(BM_UpdateThenMultiUpdate)->Unit(benchmark::kMicrosecond);

// A on a list of 999 entries, then D of the new entry.
void BM_AddThenDelete(benchmark::State& state) {
  Visit visit;
  visit.editor.list.entries.pop_back();
  visit.SelectMiddle();
  const std::string keys = "New event\r+01/02:03:04\ry";
  for (auto _ : state) {
    visit.console.Type(keys);
    tools::AddEntry(visit.editor);
    tools::DeleteEntry(visit.editor);
  }
  state.counters["keys"] = static_cast<double>(keys.size() + 2);
}
BENCHMARK(BM_AddThenDelete)->Unit(benchmark::kMicrosecond);

// Insert of a file of 10 entries into a list of 990; the list is cut back
// outside the command.
void BM_InsertTenEntries(benchmark::State& state) {
  Visit visit;
  visit.editor.list.entries.resize(ENTRY_COUNT - 10);
  const std::string keys = "ten.txt\r";
  for (auto _ : state) {
    visit.console.Type(keys);
    tools::InsertListFile(visit.editor);
    visit.editor.list.entries.resize(ENTRY_COUNT - 10);
  }
  state.counters["keys"] = static_cast<double>(keys.size() + 1);
}
BENCHMARK(BM_InsertTenEntries)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLeave(benchmark::State& state) {
  Visit visit;
  for (auto _ : state) tools::SaveAndLeaveEditor(visit.editor);
  state.counters["keys"] = 1;
}
BENCHMARK(BM_SaveAndLeave)->Unit(benchmark::kMicrosecond);

// The whole S command: back-up, sort, write, the Enter key and the redrawing.
// Each run starts from the scrambled list again; the copy is measured too
// (BM_CopyList) so it can be taken off.
void BM_Synchronize(benchmark::State& state) {
  Visit visit;
  const formats::EventList scrambled = visit.editor.list;
  for (auto _ : state) {
    visit.editor.list = scrambled;
    visit.console.Type("\r");
    tools::SynchronizeList(visit.editor);
  }
  state.counters["keys"] = 2;
}
BENCHMARK(BM_Synchronize)->Unit(benchmark::kMillisecond);

void BM_SortEntries(benchmark::State& state) {
  const formats::EventList scrambled = ScrambledList(ENTRY_COUNT);
  formats::EventList list;
  for (auto _ : state) {
    list = scrambled;
    tools::SortEntries(list);
    benchmark::DoNotOptimize(list.entries.data());
  }
}
BENCHMARK(BM_SortEntries)->Unit(benchmark::kMillisecond);

void BM_CopyList(benchmark::State& state) {
  const formats::EventList scrambled = ScrambledList(ENTRY_COUNT);
  formats::EventList list;
  for (auto _ : state) {
    list = scrambled;
    benchmark::DoNotOptimize(list.entries.data());
  }
}
BENCHMARK(BM_CopyList)->Unit(benchmark::kMillisecond);

// What the terminal receives for one key: the frame writer's bytes between
// the screen before and after it, and the rows that differ.
template <typename Command>
void MeasureFrame(benchmark::State& state, Command command) {
  Visit visit;
  std::string out;
  std::size_t bytes = 0;
  int rows = 0;
  for (auto _ : state) {
    const platform::Frame before = platform::Frame::FromScreen(visit.console.screen());
    command(visit.editor);
    const platform::Frame after = platform::Frame::FromScreen(visit.console.screen());
    out.clear();
    platform::WriteFrame(&before, after, out);
    bytes = out.size();
    rows = 0;
    for (int row = 1; row <= platform::Screen::ROWS; ++row) {
      for (int column = 1; column <= platform::Screen::COLUMNS; ++column) {
        if (!(before.At(row, column) == after.At(row, column))) {
          ++rows;
          break;
        }
      }
    }
  }
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
  state.counters["rows_changed"] = rows;
}

void BM_FrameOfBarMove(benchmark::State& state) {
  MeasureFrame(state, [](tools::Editor& editor) { tools::MoveBarDown(editor); });
}
BENCHMARK(BM_FrameOfBarMove)->Unit(benchmark::kMicrosecond);

void BM_FrameOfPageDown(benchmark::State& state) {
  MeasureFrame(state, [](tools::Editor& editor) {
    tools::ChangePage(editor, 1);
    if (editor.session.firstRow > 980) editor.session.firstRow = 1;
  });
}
BENCHMARK(BM_FrameOfPageDown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
