// Menu files (MENUW.DAT of the program folder, which an installation may
// carry damaged): the input is a list of records, each a 16-bit
// little-endian length and that many bytes, inserted as they are. The main
// menu's tree and table are built from them, with and without the table,
// and every entry's help text is read.
#include "app/menu/MenuTree.h"
#include "app/menu/TMenuFile.h"
#include "app/menu/TOfferedEntries.h"
#include "base/records/TTopFile.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kLongestRecord = 600;

// What lives for the whole run: the application, a test installation with
// the dictionary, and the answerer of the boxes (a damaged file shows some).
struct TFuzzWorld {
    TFuzzWorld()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_menu";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        installation = new TTestInstallation;
        InstallDictionary(*installation);
        boxes = new TMessageBoxAnswerer;
    }
    QApplication* app;
    TTestInstallation* installation;
    TMessageBoxAnswerer* boxes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzWorld world;
    CreateRecordFile(world.installation->ProgramDir(), TMenuFile::FileName());
    {
        TTopFile file(world.installation->ProgramDir(), TMenuFile::FileName(), 0, nullptr);
        file.ErrorMsg = false;
        size_t at = 0;
        while (at + 2 <= size) {
            const size_t length = std::min<size_t>(size_t(data[at] | (data[at + 1] << 8)), kLongestRecord);
            at += 2;
            QByteArray record(int(std::max<size_t>(length, 1)), '\0');
            std::memcpy(record.data(), data + at, std::min(length, size - at));
            at += std::min(length, size - at);
            std::uint8_t key[255] = {};
            file.DataLen = static_cast<std::uint16_t>(record.size());
            file.btrv(2, record.data(), 0, key);
        }
    }
    TMenuFile file;
    QTreeWidget tree;
    TOfferedEntries offered;
    TMenuTreeFilter filter;
    filter.UserId = 5;
    filter.MenuItemDenied = [](int id) { return id % 7 == 3; };
    filter.Modules.fill(true);
    filter.Modules[0] = false;
    BuildMenuTree(&tree, file, &offered, filter);
    BuildMenuTree(&tree, file, nullptr, TMenuTreeFilter{});
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QStringList lines;
        file.ReadHelp(MenuNodeId(*it), lines);
        TMenuEntry entry;
        if (file.ReadEntry(MenuNodeId(*it), entry)) {
            QString program;
            QStringList arguments;
            entry.ExecuteCommand(program, arguments);
            file.ReadHelpByCode(entry.Code, entry.Module, lines);
        }
    }
    return 0;
}
