// The event editor's save and load of an event whose form has 50 fields,
// against the bare statements they imply, over a company made once.
// - BM_EditorSave: 100 saves of a loaded event, one field changed each time:
//   the subject, the version with its board entry and mail, the version
//   check, the current version, the flag, the read mark and 50 value
//   updates, in one transaction each;
// - BM_BareSave: the same rows written by prepared statements on the
//   engine's connection, in one transaction each;
// - BM_EditorLoad: 100 loads of the event into the editor (the header, the
//   side lists, the form's 50 controls built and filled);
// - BM_BareLoad: the event with its current version, its 50 values and the
//   form version's 50 fields read by prepared statements.
// The ratios by process CPU time at the end. Under UGYV_TEST_BACKEND=server
// on a throw-away server of its own. Run by hand (-DUGYV_BENCH=ON, Release).
#include "bench/MadeOnce.h"
#include "bench/kova/KovaBenchSql.h"
#include "bench/ProcessCpu.h"
#include "base/records/TTopFile.h"
#include "engine/SqlAccess.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/editor/InstallEditorWindows.h"
#include "tools/kova/editor/TfrmNewReport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The form's fields alternate between text and integer, and the bare save counts on that pattern
// when it writes the values.
constexpr int kFields = 50;
// One benchmark iteration is this many saves or loads, so the reported time is for a hundred of
// them.
constexpr int kRuns = 100;

// The braces fill the stamp by position, so the order from year down to milliseconds has to match
// the order of its members.
engine::SqlTimeStamp StampOf(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec()};
}

// The editor and the bare statements each work on an event of their own, so neither sees the
// versions the other adds. The counters for the bare rows live here and not in the case, so they
// go on rising if the case is entered again; versions start after the 1 the editor saved, and the
// IDs start high to stay clear of those given out by the data module.
struct KovaEditorCompany {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;
    int report = -1;
    int bareReport = -1;
    int form = -1;
    std::vector<int> bareValues;
    int bareVersion = 1;
    int bareId = 1000000;
    kova::editor::TfrmNewReport* editor = nullptr;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        for (int id = 0; id <= 2; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id),
                              QString(), 0);
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(1, QStringLiteral("07"), true);
        // Mails handed to this callback are dropped, so the saves send nothing out.
        com->DM().SendNotifyMails = [](const kova::data::TKovaNotifyMail&) {};
        // Fill opens its editors through com->Windows, so this has to be done before it runs.
        kova::editor::InstallEditorWindows(*com);
    }

    // Builds from the bottom up, as each step needs the ID of an earlier one: the form and its
    // fields, the report type that carries the form, the area type that offers the report type,
    // the project, the area, and then the two events.
    void Fill()
    {
        kova::data::TKovaForms forms(com->DM(), com->Caches());
        form = forms.InsertForm(QStringLiteral("Ötven mező"), QString());
        for (int i = 0; i < kFields; ++i) {
            kova::data::TFormField field;
            field.FormID = form;
            // Even fields are texts and odd ones integers. BM_BareSave repeats the test on the
            // index, so the two have to change together.
            field.FdType = i % 2 == 0 ? kova::data::ftText : kova::data::ftInteger;
            field.Caption = QStringLiteral("Mező %1").arg(i);
            field.Top = 24 * i;
            field.TabOrder = i;
            forms.InsertFormField(field);
        }
        auto& types = com->Caches().Types;
        const int type = types.InsertReportType(QStringLiteral("Ötvenes"), QString(), -1, form, 0);
        const int areaType = types.InsertAreaType(QStringLiteral("Ötvenes terület"), QString(), -1);
        types.AddAreaTypeReportType(areaType, type);
        types.ResetReportTypes();
        kova::data::TKovaProjects projects(com->DM());
        const int project = projects.InsertProject(QStringLiteral("Mérés"), 1, QString(), QString());
        const int area = projects.InsertArea(project, QStringLiteral("Mért"), QString(), QDateTime(), areaType, 1);
        // Two events saved by the editor: one for the editor's runs, one for the bare ones.
        for (int* made : {&report, &bareReport}) {
            com->Windows.ShowNewReportEditor({project, area, 1, QStringLiteral("Mért esemény"), QString(), -1});
            kova::editor::TfrmNewReport* fresh = LastEditor();
            auto* typesCombo = fresh->findChild<QComboBox*>(QStringLiteral("cbType"));
            // Setting the index in code doesn't emit activated, which Qt keeps for choices made by
            // the user. The signal is sent by hand so the editor reacts as to a click and the
            // form's controls exist for the lines below.
            typesCombo->setCurrentIndex(1);
            emit typesCombo->activated(1);
            // "1" is valid in text and integer fields alike, so one value fills the whole form.
            for (QLineEdit* edit : fresh->findChild<QScrollArea*>(QStringLiteral("sbForm"))->findChildren<QLineEdit*>())
                edit->setText(QStringLiteral("1"));
            *made = fresh->Save();
            // Deleted at once, so that LastEditor finds a single open editor after the next window
            // is shown.
            delete fresh;
        }
        // Ordered by ID so that position f in the list is taken as field f of the form, which
        // decides whether the bare save writes a text or a number.
        kova::data::KovaQueryPtr values =
            com->DM().GetQuery(QStringLiteral("SELECT ID FROM kova.RPFIELDS WHERE RpID = ? ORDER BY ID"));
        values->BindInt(1, bareReport);
        values->Open();
        for (; !values->Eof(); values->Next())
            bareValues.push_back(values->Int(0));
        values->Close();
        // This window stays open for the rest of the run, and both editor cases work in it, so
        // opening it is not part of their time.
        com->Windows.EditReport(report);
        editor = LastEditor();
    }

    // Qt doesn't promise an order for the top-level windows, so the answer is definite only while
    // one editor is visible. Hidden ones are passed over, and with none open the result is null.
    static kova::editor::TfrmNewReport* LastEditor()
    {
        kova::editor::TfrmNewReport* found = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<kova::editor::TfrmNewReport*>(window); editor != nullptr && !editor->isHidden())
                found = editor;
        return found;
    }
};

KovaEditorCompany& Company()
{
    return benchkit::MadeOnce<KovaEditorCompany>();
}

using benchkit::Prepare;
using benchkit::Run;

void BM_EditorSave(benchmark::State& state)
{
    KovaEditorCompany& company = Company();
    // Looked up once, ahead of the clock, and used for all the saves, which relies on Save leaving
    // the form's controls in place.
    QLineEdit* first = company.editor->findChild<QScrollArea*>(QStringLiteral("sbForm"))->findChild<QLineEdit*>();
    TProcessCpu cpu(state, "EditorSave");
    int value = 0;
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            first->setText(QString::number(++value));
            company.editor->Save();
        }
}

void BM_BareSave(benchmark::State& state)
{
    KovaEditorCompany& company = Company();
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    // All eight statements are prepared before the measurement starts. The last argument is true
    // for the statements that write and false for the reads in BM_BareLoad.
    auto subject = Prepare(root, "UPDATE kova.REPORTS SET Subject = ? WHERE ID = ?", true);
    auto track = Prepare(root,
                         "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, Notes, ActType, Priority, AssignID, "
                         "DueDate, Minute, Level) VALUES (?, ?, ?, 1, ?, 8, 1, 1, ?, 0, 0)",
                         true);
    auto board = Prepare(root,
                         "INSERT INTO kova.MSGBOARD (ID, Created, UserID, Action, Caption, Notes, RpID, VerID, AreaID) "
                         "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 1)",
                         true);
    auto current = Prepare(root, "UPDATE kova.REPORTS SET VerID = ?, AssignID = 1 WHERE ID = ?", true);
    // The user's flag is deleted and inserted again in each save, which keeps one flag per user
    // and event however many saves have run.
    auto unflag = Prepare(root, "DELETE FROM kova.FLAGS WHERE RpID = ? AND UserID = 1", true);
    auto flag = Prepare(root, "INSERT INTO kova.FLAGS (ID, UserID, RpID, FlagType, Notes) VALUES (?, 1, ?, -1, ?)", true);
    auto shown = Prepare(root,
                         "INSERT INTO kova.SHREPORT (RpID, VerID, UserID, ShowDate, iCount) VALUES (?, ?, 1, ?, 1)", true);
    // Writes all the value columns whatever the type of the field, with neutral values in those
    // that don't apply.
    auto field = Prepare(root,
                         "UPDATE kova.RPFIELDS SET ValInt = ?, ValStr = ?, ValFloat = 0, ValDate = ?, ValBlob = ? WHERE ID = ?",
                         true);
    const std::vector<uint8_t> empty;
    bool failed = false;
    int value = 0;
    TProcessCpu cpu(state, "BareSave");
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            // One time stamp serves the version, the board entry and the read mark of a save.
            const engine::SqlTimeStamp now = StampOf(QDateTime::currentDateTime());
            // Never reused, even across iterations: three iterations of a hundred saves write the
            // versions 2 to 301.
            const int version = ++company.bareVersion;
            // Each save is a transaction of its own, holding 7 statements for the event and 50 for
            // its values.
            BeginTransaction();
            subject->BindText(1, "Mért esemény");
            subject->BindInt(2, company.bareReport);
            // The right side of |= is always evaluated, so a failure doesn't cut the work short;
            // it is remembered and reported after the loop.
            failed |= !Run(*subject);
            track->BindInt(1, company.bareReport);
            track->BindInt(2, version);
            track->BindTimeStamp(3, now);
            track->BindBlob(4, empty);
            track->BindTimeStamp(5, StampOf(kova::data::NoDate()));
            failed |= !Run(*track);
            board->BindInt(1, ++company.bareId);
            board->BindTimeStamp(2, now);
            board->BindText(3, "Módosítás");
            board->BindText(4, "Mért esemény");
            board->BindText(5, std::string());
            board->BindInt(6, company.bareReport);
            board->BindInt(7, version);
            failed |= !Run(*board);
            current->BindInt(1, version);
            current->BindInt(2, company.bareReport);
            failed |= !Run(*current);
            unflag->BindInt(1, company.bareReport);
            failed |= !Run(*unflag);
            // Flags draw on the same counter as the board entries, so a save uses up two numbers:
            // the first one 1 000 001 for the board and 1 000 002 for the flag.
            flag->BindInt(1, ++company.bareId);
            flag->BindInt(2, company.bareReport);
            flag->BindBlob(3, empty);
            failed |= !Run(*flag);
            shown->BindInt(1, company.bareReport);
            shown->BindInt(2, version);
            shown->BindTimeStamp(3, now);
            failed |= !Run(*shown);
            ++value;
            for (size_t f = 0; f < company.bareValues.size(); ++f) {
                // With the value 7, field 0 gets 0 and the text "7", while field 1 gets 7 and an
                // empty text.
                field->BindInt(1, f % 2 == 0 ? 0 : value);
                field->BindText(2, f % 2 == 0 ? std::to_string(value) : std::string());
                field->BindTimeStamp(3, StampOf(kova::data::NoDate()));
                field->BindBlob(4, empty);
                field->BindInt(5, company.bareValues[f]);
                failed |= !Run(*field);
            }
            EndTransaction();
        }
    if (failed)
        state.SkipWithError("a bare statement failed");
}

void BM_EditorLoad(benchmark::State& state)
{
    // Loads into the window that is already open, so the time covers reading the event and filling
    // the editor but not making the window.
    KovaEditorCompany& company = Company();
    TProcessCpu cpu(state, "EditorLoad");
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i)
            company.editor->LoadReport(company.report);
}

void BM_BareLoad(benchmark::State& state)
{
    KovaEditorCompany& company = Company();
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    auto header = Prepare(root,
                          "SELECT r.PrID, r.AreaID, r.OwnerID, r.Subject, r.RepTypID, r.Status, t.Priority, t.AssignID, "
                          "t.DueDate, r.FormID, r.FmVer, r.MsgID, r.TaskID, r.DocID FROM kova.REPORTS r JOIN "
                          "kova.RPTRACK t ON t.RpID = r.ID AND t.VerID = r.VerID WHERE r.ID = ?",
                          false);
    // Version 0 is the form as Fill made it, and the order by TabOrder gives the fields in the
    // sequence they were inserted.
    auto fields = Prepare(root,
                          "SELECT ID, FdType, Caption, iLeft, iTop, iWidth, iHeight, DefValue, Notes, TabOrder, Req, "
                          "ReqClose, ClVal FROM kova.FMFIELDS WHERE FormID = ? AND VerID = 0 ORDER BY TabOrder, ID",
                          false);
    auto values = Prepare(root,
                          "SELECT ID, FieldID, ValInt, ValStr, ValFloat, ValDate, ValBlob FROM kova.RPFIELDS WHERE RpID = ?",
                          false);
    bool failed = false;
    int64_t read = 0;
    TProcessCpu cpu(state, "BareLoad");
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            header->BindInt(1, company.bareReport);
            fields->BindInt(1, company.form);
            values->BindInt(1, company.bareReport);
            // The three statements are run to their end in the same way, and the next run binds
            // and steps them again.
            for (engine::SqlStatement* statement : {header.get(), fields.get(), values.get()}) {
                bool row = false;
                failed |= statement->Step(row) != 0;
                while (row) {
                    // Reads every column as text, numbers and dates included, so the bare side
                    // pays for fetching each value too.
                    for (int column = 0; column < statement->ColumnCount(); ++column)
                        read += int64_t(statement->Text(column).size());
                    failed |= statement->Step(row) != 0;
                }
            }
        }
    benchmark::DoNotOptimize(read);
    if (failed)
        state.SkipWithError("a bare read failed");
}

// The saves run before the loads, so the event being loaded already carries the versions that the
// saves have added.
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    // Both names of a pair must equal those given to TProcessCpu in the cases; a pair with a
    // missing side, such as one filtered out, prints nothing.
    const std::pair<const char*, const char*> pairs[] = {{"EditorSave", "BareSave"}, {"EditorLoad", "BareLoad"}};
    for (const auto& [measured, bare] : pairs)
        if (m.count(measured) && m.count(bare))
            std::printf("%s / %s of an event with a %d-field form, by process CPU time: %.2f (target at most 3)\n",
                        measured, bare, kFields, m.at(measured) / m.at(bare));
    return 0;
}
