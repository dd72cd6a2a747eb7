/*
 * Lets the user pick a report table, build a list of date ranges and start a computed statement
 * from them. Ranges enter ranges_ from the date fields or from a saved range file, and ShowRanges
 * redraws the list after each change, so a row number is also an index into ranges_. In the same
 * way fileNames_ runs parallel to the entries of the report combo. PrepareRun reads the chosen
 * table, has it parsed against the account table and hands the parameters to a TReportGenerator;
 * it returns null when a check fails.
 */
#include "app/ledger/TJelentForm.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/ReportGenerator.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

#include <cstring>

namespace ledger {
namespace {

// The lines of a text file of the data folder; DOS letters when dos.
bool ReadLines(const QString& path, bool dos, QStringList& lines)
{
    // A file that cannot be opened leaves lines as it was; an empty one gives true with no lines.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines.clear();
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Takes off CR and LF in whatever number they end the line, so CRLF and LF files read
        // alike.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines << FromCp1250(dos ? TPrfStdFields::CwiToAnsi(line) : line);
    }
    return true;
}

QString DataFolder()
{
    // The slash is guaranteed here because callers append the file name directly.
    QString folder = PrgIni().DataDir;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QStringList JelentFormFilesOf(const QString& pattern)
{
    QDir dir(DataFolder());
    dir.setNameFilters({pattern, pattern.toLower()});
    return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

TJelentForm::TJelentForm(QWidget* owner)
    : TListingForm(owner, QStringLiteral("JelentForm"), QStringLiteral("Jelentés"), QStringLiteral("FKV26"),
                   {QStringLiteral("Eredmény zárás nélkül"), QStringLiteral("Mérleg zárás nélkül"),
                    QStringLiteral("Analitikus lista"), QStringLiteral("Algoritmus"), QStringLiteral("Napló"),
                    QStringLiteral("Áthozat")},
                   false)
{
    man_ = new TTopMan(this);
    jelentes = new QComboBox(ParamGroup);
    jelentes->setObjectName(QStringLiteral("jelentes"));
    ParamLayout->addWidget(jelentes);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "SioTol", "SioIg", SioTol, SioIg));
    auto* rangeRow = new QHBoxLayout;
    datumlis = new QListWidget(ParamGroup);
    datumlis->setObjectName(QStringLiteral("datumlis"));
    datumlis->setMaximumHeight(90);
    rangeRow->addWidget(datumlis);
    BtnUj = new TXButton(ParamGroup);
    BtnUj->setText(QStringLiteral("&Uj"));
    BtnTorol = new TXButton(ParamGroup);
    BtnTorol->setText(QStringLiteral("&Törlés"));
    rangeRow->addWidget(BtnUj);
    rangeRow->addWidget(BtnTorol);
    ParamLayout->addLayout(rangeRow);
    RadioGroup = new TRadioGroup(QStringLiteral("S&zűrők tulajdonsága"),
                                 {QStringLiteral("Pontos szűrés"), QStringLiteral("Csoportos szűrés")}, ParamGroup,
                                 false);
    RadioGroup->SetItemIndex(1);
    ParamLayout->addWidget(RadioGroup);
    auto* macroRow = new QHBoxLayout;
    macroRow->addWidget(new QLabel(QStringLiteral("Makrók:"), ParamGroup));
    Makrok = new QComboBox(ParamGroup);
    Makrok->setObjectName(QStringLiteral("Makrok"));
    macroRow->addWidget(Makrok, 1);
    XButton1 = new TXButton(ParamGroup);
    XButton1->setText(QStringLiteral("Mentés"));
    macroRow->addWidget(XButton1);
    ParamLayout->addLayout(macroRow);
    NameObjects({{BtnUj, "BtnUj"}, {BtnTorol, "BtnTorol"}, {RadioGroup, "RadioGroup"}, {XButton1, "XButton1"},
                 {CheckGroup, "Kapcsolo"}});
    CheckGroup->setTitle(QStringLiteral("&Kapcsolók"));
    CheckGroup->SetColumns(2);
    CheckGroup->setMinimumHeight(100);
    ProcessBar->SetInfoCaption(QStringLiteral("Sor/számla:"));

    connect(BtnUj, &QPushButton::clicked, this, [this] { BtnUjClick(); });
    connect(BtnTorol, &QPushButton::clicked, this, [this] { BtnTorolClick(); });
    connect(jelentes, &QComboBox::currentIndexChanged, this, [this] { jelentesChange(); });
    // textActivated fires only for the user's own choice, so filling the combo in FillLists loads
    // no range list.
    connect(Makrok, &QComboBox::textActivated, this, [this](const QString& name) { MakrokChange(name); });
    connect(XButton1, &QPushButton::clicked, this, [this] {
        // Whatever folder is picked in the dialog, only the bare file name goes on: SaveRangeList
        // puts the file in the data folder.
        QFileDialog dialog(this, QStringLiteral("Mentés"), DataFolder(), QStringLiteral("Jelentés makrók (*.TMK)"));
        dialog.setObjectName(QStringLiteral("SaveDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        NameDialogButtons(&dialog);
        if (ShowModalScripted(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveRangeList(QFileInfo(dialog.selectedFiles().front()).fileName());
    });
    FillLists();
    resize(560, 600);
    SioTol->setFocus();
}

void TJelentForm::FillLists()
{
    jelentes->clear();
    fileNames_.clear();
    for (const QString& file : JelentFormFilesOf(QStringLiteral("*.TAB"))) {
        QStringList lines;
        // A table that cannot be opened is left out of fileNames_ and the combo alike, which keeps
        // their indexes in step.
        if (!ReadLines(DataFolder() + file, true, lines))
            continue;
        // The name goes in before the combo entry: the first addItem makes index 0 current and
        // fires jelentesChange, which already looks in fileNames_.
        fileNames_ << file.section(u'.', 0, 0);
        // The caption is the table's first line, cut to 80 characters; an empty file gives a blank
        // caption.
        jelentes->addItem(lines.value(0).left(80));
    }
    Makrok->clear();
    // The blank first entry stands for no range list; MakrokChange ignores it.
    Makrok->addItem(QString());
    Makrok->addItems(JelentFormFilesOf(QStringLiteral("*.TMK")));
    jelentesChange();
}

void TJelentForm::jelentesChange()
{
    const int index = jelentes->currentIndex();
    // With no table in the folder the index is -1 and the title shows empty brackets.
    const QString name = index >= 0 ? fileNames_.value(index).trimmed() : QString();
    setWindowTitle(ListTexts.value(0) + QStringLiteral(" [") + name + u']');
}

void TJelentForm::ShowRanges()
{
    datumlis->clear();
    for (const TReportRange& range : ranges_)
        datumlis->addItem(range.Text());
}

void TJelentForm::BtnUjClick()
{
    TReportRange range{SioTol->GetDate(), SioIg->GetDate()};
    // A zero month marks a date left blank; here, as in the refusals below, nothing is added and
    // no message is shown.
    if (range.from.Month == 0 || range.to.Month == 0)
        return;
    const int year = TPrfStdBusinessYear::BusinessYearOf(range.from);
    // Builds the full year from its two parts: year 24 with century 20 gives 20 * 100 + 24 = 2024.
    const int fullYear = TPrfStdDates::CenturyOf(year) * 100 + year;
    PackedDate start, end;
    TPrfStdBusinessYear::YearStartDatumOf(start, fullYear);
    TPrfStdBusinessYear::YearEndDatumOf(end, fullYear);
    // Both ends must lie in the business year of the first date, and the end must be later than
    // the start: 1 to 31 March passes when the year covers it, while 5 to 5 March is refused.
    if (CompareDates(range.from, start) < 0 || CompareDates(range.to, end) > 0 || CompareDates(range.from, range.to) >= 0)
        return;
    ranges_.push_back(range);
    ShowRanges();
}

void TJelentForm::BtnTorolClick()
{
    const int row = datumlis->currentRow();
    if (row < 0 || row >= int(ranges_.size()))
        return;
    ranges_.erase(ranges_.begin() + row);
    ShowRanges();
    datumlis->setFocus();
}

bool TJelentForm::SaveRangeList(const QString& name)
{
    QString fileName = name;
    if (!fileName.contains(QStringLiteral(".TMK")))
        fileName += QStringLiteral(".TMK");
    // Any folder in the name is dropped, and Truncate replaces an existing file of that name.
    QFile file(DataFolder() + QFileInfo(fileName).fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        PrfStd().Alert(ListTexts.value(1), file.fileName(), true);
        return false;
    }
    // CP1250 with CRLF line ends, which is what MakrokChange reads back with dos set to false.
    for (const QString& line : RangeListLines(ranges_))
        file.write(ToCp1250(line) + "\r\n");
    return true;
}

void TJelentForm::MakrokChange(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    QStringList lines;
    // Only a file of the data folder, by its own name.
    if (!ReadLines(DataFolder() + QFileInfo(name).fileName(), false, lines)) {
        PrfStd().Alert(ListTexts.value(1), name, true);
        return;
    }
    // Replaces the whole list; a file that could not be opened has returned above and left the old
    // ranges standing.
    ranges_ = ParseRangeList(lines);
    ShowRanges();
}

bool TJelentForm::ReadTableFile(const QString& name, QStringList& lines)
{
    const QString path = FindFileNoCase(DataFolder(), name + QStringLiteral(".TAB"));
    if (ReadLines(path, true, lines))
        return true;
    PrfStd().Alert(ListTexts.value(1) + QStringLiteral(" (") + name + QStringLiteral(".TAB)"));
    return false;
}

bool TJelentForm::ReadLabelFile(const QString& name, QStringList& lines)
{
    const QString fileName = name + QStringLiteral(".PAR");
    if (ReadLines(FindFileNoCase(DataFolder(), fileName), true, lines))
        return true;
    PrfStd().Alert(ListTexts.value(1), fileName, true);
    return false;
}

std::unique_ptr<listings::TListingWork> TJelentForm::PrepareRun()
{
    const bool journal = CheckGroup->GetChecked(JournalMode);
    if (journal && ranges_.size() > 1) {
        PrfStd().Alert(ListTexts.value(10));
        return nullptr;
    }
    // With an empty list the typed period is added as if the button had been pressed. It stays in
    // the list afterwards, and if BtnUjClick refuses it the run ends below.
    if (ranges_.empty())
        BtnUjClick();
    if (ranges_.empty() || jelentes->currentIndex() < 0)
        return nullptr;
    const QString name = fileNames_.value(jelentes->currentIndex());
    QStringList lines;
    if (!ReadTableFile(name, lines))
        return nullptr;
    QStringList labels;
    if (journal && !ReadLabelFile(name, labels))
        return nullptr;
    TReportParams params;
    TTopFile* accounts = man_->Szamla();
    auto accountExists = [accounts](QByteArrayView code) {
        schema::SZAMLA_Record account{};
        uint8_t key[255] = {};
        // The key is the code's first 8 bytes followed by zeros, so 311 is sought as three
        // characters and zero filling.
        std::memcpy(key, code.data(), std::min<qsizetype>(code.size(), 8));
        return QuietOp(*accounts, engine::op::kGetEqual, &account, sizeof account, 0, key);
    };
    QString error;
    // Labels are passed only for the journal; otherwise the parser gets null. A parse error is
    // shown and no run starts.
    if (!ParseReportTable(lines, ListTexts, accountExists, params.table, error, journal ? &labels : nullptr)) {
        PrfStd().Alert(error);
        return nullptr;
    }
    params.ranges = ranges_;
    params.texts = ListTexts;
    params.exactFilters = RadioGroup->ItemIndex() == 0;
    // Options are copied by position, so the order of the captions given in the constructor must
    // match the order of options that the generator expects.
    for (int i = 0; i < int(params.options.size()); ++i)
        params.options[i] = CheckGroup->GetChecked(i);
    params.costPostingApart = Sysr().konyvelmod;
    params.includeType = VoucherTypeFilter();
    // The journal's period is the date fields'; a blank field takes the range's.
    params.journalFrom = SioTol->GetDate().Month != 0 ? SioTol->GetDate() : ranges_.front().from;
    params.journalTo = SioIg->GetDate().Month != 0 ? SioIg->GetDate() : ranges_.front().to;
    return std::make_unique<TReportGenerator>(std::move(params));
}

QWidget* CreateJelentForm(QWidget* owner)
{
    return new TJelentForm(owner ? owner->window() : nullptr);
}

} // namespace ledger
