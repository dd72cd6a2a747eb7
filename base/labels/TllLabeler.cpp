/*
 * Lays one label design out over paper sheets and hands the filled sheets to a preview window.
 * TCustomLabeler owns the design as a worksheet page, whose custom paper size is the label's size,
 * and keeps the sheet geometry in millimetres beside it. Columns, Rows and LabelPosition turn that
 * geometry into a grid; FillPreview walks its positions and FillLabel copies the design's fields
 * to each, asking OnLabelValue for the data. Loading resets the labeler first and again on
 * failure, so no half-read sheet is left behind. ParsePageList stands apart and turns a typed page
 * list into numbers.
 */
#include "base/labels/TllLabeler.h"

#include "base/helpers/ShowModalScripted.h"
#include "base/labels/TfrmLabelerPreview.h"
#include "base/ll/TllIni.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

const QString kWrongFile = QStringLiteral("Nem cimke fájl, vagy rossz verzió!");

// The longest paper, label or distance a sheet file may give, in mm; past it
// (or not a number) the file is no label sheet.
constexpr double kLongestMm = 10000;

bool FitsSheet(double mm) { return std::abs(mm) <= kLongestMm; }

// Halves go to the even neighbour: 100.5 is 100, 101.5 is 102.
int RoundMm(double mm) { return int(std::nearbyint(mm)); }

// Checks the value before the callers round it, because converting a double beyond the range of
// int is undefined. Only the magnitude is limited, so a negative distance passes.
double ReadMm(const TllIni& ini, const QString& key, double def)
{
    const double mm = ini.ReadFloat(QStringLiteral("LABEL"), key, def);
    if (!FitsSheet(mm))
        throw ELabelerException(kWrongFile);
    return mm;
}

// How many labels of the size and the distance between them fit into the
// room; a step under a millimetre fits none (a step of zero or less could
// not be divided by, a smaller one counts past any sheet).
int LabelsAcross(double room, int size, double distance)
{
    // The last label needs no distance after it, so one distance is added to the room: on the
    // default sheet (205 + 5) / 105 gives 2 columns and (292 + 5) / 40 gives 7 rows.
    const double step = size + distance;
    if (!(step >= 1))
        return 0;
    return int(std::max(0.0, std::trunc((room + distance) / step)));
}

}  // namespace

TCustomLabeler::TCustomLabeler() { Reset(); }

TCustomLabeler::~TCustomLabeler() = default;

void TCustomLabeler::Reset()
{
    fileName_.clear();
    // The page is replaced, not emptied: a reference taken from Layout() before a reset or a load
    // dangles afterwards.
    layout_ = std::make_unique<TllWSPage>();
    // The style has to be custom, since under A4 or A5 the page answers its fixed size and
    // LabelWidth and LabelHeight would too.
    layout_->SetStyle(TllWSCustomPage::wspsCustom);
    layout_->SetViewStyle(TllWSCustomPage::wsvsRun);
    layout_->Caption = QStringLiteral("Cimke");
    layout_->SetPaperCustomWidth(100);
    layout_->SetPaperCustomHeight(35);
    PaperWidth = 210;
    PaperHeight = 297;
    DistanceLeft = DistanceTop = DistanceHorizontal = DistanceVertical = 5;
}

int TCustomLabeler::Columns() const
{
    return LabelsAcross(PaperWidth - DistanceLeft, LabelWidth(), DistanceHorizontal);
}

int TCustomLabeler::Rows() const
{
    return LabelsAcross(PaperHeight - DistanceTop, LabelHeight(), DistanceVertical);
}

TllDoublePoint TCustomLabeler::LabelPosition(int position) const
{
    // Positions run on from sheet to sheet, row by row. With the default 2 by 7 grid position 17
    // is place 3 of the second sheet, row 1 and column 1, so its corner lies at 110, 45 mm. At
    // least one label must fit, or this divides by zero; FillPreview checks that before it fills.
    const int onSheet = position % LabelsPerSheet();
    const int row = onSheet / Columns(), column = onSheet % Columns();
    return {LabelWidth() * column + column * DistanceHorizontal + DistanceLeft,
            LabelHeight() * row + row * DistanceVertical + DistanceTop};
}

void TCustomLabeler::SetFileName(const QString& fileName)
{
    if (AutoCreate && !QFile::exists(fileName))
        SaveToFile(fileName);
    LoadFromFile(fileName);
}

void TCustomLabeler::LoadFromStream(QIODevice& stream)
{
    Reset();
    TllIni ini;
    ini.LoadFromStream(stream);
    if (ini.ReadInteger(QStringLiteral("LABELER"), QStringLiteral("Version"), 0) != 1)
        throw ELabelerException(kWrongFile);
    // From here the members change one by one, so a bad value found halfway, or an exception from
    // the page section, puts the defaults back before it goes on to the caller.
    try {
        PaperWidth = ini.ReadInteger(QStringLiteral("PAPER"), QStringLiteral("Width"), 210);
        PaperHeight = ini.ReadInteger(QStringLiteral("PAPER"), QStringLiteral("Height"), 297);
        if (!FitsSheet(PaperWidth) || !FitsSheet(PaperHeight))
            throw ELabelerException(kWrongFile);
        SetLabelWidth(RoundMm(ReadMm(ini, QStringLiteral("Width"), 100)));
        SetLabelHeight(RoundMm(ReadMm(ini, QStringLiteral("Height"), 35)));
        DistanceLeft = ReadMm(ini, QStringLiteral("DistanceLeft"), 5);
        DistanceTop = ReadMm(ini, QStringLiteral("DistanceTop"), 5);
        DistanceHorizontal = ReadMm(ini, QStringLiteral("DistanceHorizontal"), 5);
        DistanceVertical = ReadMm(ini, QStringLiteral("DistanceVertical"), 5);
        layout_->LoadFromIni(ini, QString());
    } catch (...) {
        Reset();
        throw;
    }
    // The page section holds the style: a label stays a custom page.
    layout_->SetStyle(TllWSCustomPage::wspsCustom);
}

void TCustomLabeler::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    // A missing file is no error here: the labeler keeps its layout and its file name.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw ELabelerException(QStringLiteral("A \"%1\" fájl nem olvasható!").arg(fileName));
    LoadFromStream(file);
    // Set after the load, because the Reset inside LoadFromStream clears the name.
    fileName_ = fileName;
}

void TCustomLabeler::SaveToStream(QIODevice& stream) const
{
    TllIni ini;
    ini.WriteInteger(QStringLiteral("LABELER"), QStringLiteral("Version"), 1);
    ini.WriteInteger(QStringLiteral("PAPER"), QStringLiteral("Width"), PaperWidth);
    ini.WriteInteger(QStringLiteral("PAPER"), QStringLiteral("Height"), PaperHeight);
    const QString label = QStringLiteral("LABEL");
    ini.WriteFloat(label, QStringLiteral("Width"), LabelWidth());
    ini.WriteFloat(label, QStringLiteral("Height"), LabelHeight());
    ini.WriteFloat(label, QStringLiteral("DistanceLeft"), DistanceLeft);
    ini.WriteFloat(label, QStringLiteral("DistanceTop"), DistanceTop);
    ini.WriteFloat(label, QStringLiteral("DistanceHorizontal"), DistanceHorizontal);
    ini.WriteFloat(label, QStringLiteral("DistanceVertical"), DistanceVertical);
    layout_->SaveToIni(ini, QString());
    ini.SaveToStream(stream);
}

void TCustomLabeler::SaveToFile(const QString& fileName)
{
    // QSaveFile replaces the target only on commit, so an exception from SaveToStream leaves the
    // old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ELabelerException(QStringLiteral("A \"%1\" fájl nem hozható létre!").arg(fileName));
    SaveToStream(file);
    if (!file.commit())
        throw ELabelerException(QStringLiteral("A \"%1\" fájl nem hozható létre!").arg(fileName));
    fileName_ = fileName;
}

TLabelerOEvents TCustomLabeler::FillLabel(int position, int filled, TllWSPage& page)
{
    // The first call has an empty id and concerns the label as a whole; position 0 as the first
    // label carries 2 + 1 + 4 = 7. A non-empty value in reply leaves the place blank. So does
    // oeNewPage, which also makes FillPreview go on at the next sheet.
    TLabelerIEvents events = ieNewLabel;
    if (position % LabelsPerSheet() == 0)
        events |= ieNewPage;
    if (filled == 0)
        events |= ieFirstData;
    TLabelerOEvents answer = 0;
    if (OnLabelValue) {
        QString value;
        OnLabelValue(this, events, answer, QString(), value);
        if (!value.isEmpty())
            return answer;
    }
    if (answer & oeNewPage)
        return answer;
    const TllDoublePoint at = LabelPosition(position);
    const TllWSFields& layout = layout_->Fields();
    for (int i = 0; i < layout.Count(); ++i) {
        const TllWSField& source = *layout.Items(i);
        TllWSField* field = page.Fields().Add(source.Style());
        field->CopyFrom(source);
        // The position keeps the ids of the copies apart: "Name" becomes "Name#17". The handler
        // below still gets the design's own id.
        field->Id = source.Id + u'#' + QString::number(position);
        field->SetLeft(field->Left() + at.X);
        field->SetTop(field->Top() + at.Y);
        if (OnLabelValue && (source.Style() == TllWSFieldStyle::wsfsInputCalculated ||
                             source.Style() == TllWSFieldStyle::wsfsBarcode)) {
            QString value = field->InputValue();
            TLabelerOEvents ignored = 0;
            // These calls carry no events and their answer is dropped: a new page can be asked for
            // only in the call for the whole label.
            OnLabelValue(this, 0, ignored, source.Id, value);
            field->SetInputValue(value);
        }
    }
    return answer;
}

void TCustomLabeler::FillPreview(TfrmLabelerPreview& preview, int first, int last)
{
    const int perSheet = LabelsPerSheet();
    // Without one whole label on the sheet there is nothing to lay out.
    if (perSheet <= 0)
        throw ELabelerException(QStringLiteral("A %1 × %2 mm-es cimke nem fér el a %3 × %4 mm-es lapon!")
                                    .arg(LabelWidth())
                                    .arg(LabelHeight())
                                    .arg(PaperWidth)
                                    .arg(PaperHeight));
    // Without OnLabelCount one sheet is the limit. The handler starts from INT_MAX, so leaving the
    // number alone sets no limit. last is the first position not filled: from 0 to 5 gives
    // positions 0 to 4.
    int count = perSheet;
    if (OnLabelCount) {
        count = INT_MAX;
        OnLabelCount(this, count);
    }
    if (last != -1)
        count = std::min(last, count);
    int position = std::max(first, 0), filled = 0;
    TllWSPage* page = nullptr;
    while (position < count) {
        // A run may start in the middle of a sheet, where the remainder is not 0 but a page is
        // still needed.
        if (!page || position % perSheet == 0) {
            page = preview.AddPage();
            page->SetPaperCustomWidth(PaperWidth);
            page->SetPaperCustomHeight(PaperHeight);
        }
        if (FillLabel(position, filled, *page) & oeNewPage) {
            // Goes to the first place of the next sheet: with 14 labels per sheet position 3 leads
            // to 14. filled does not grow, so a run that has filled nothing yet sends ieFirstData
            // again there.
            position = (position / perSheet + 1) * perSheet;
        } else {
            ++filled;
            ++position;
        }
    }
}

void TCustomLabeler::Preview(int first, int last)
{
    TfrmLabelerPreview preview;
    FillPreview(preview, first, last);
    ShowModalScripted(&preview);
}

QList<int> ParsePageList(const QString& text, int pageCount)
{
    const auto malformed = [&text] {
        return EPageListException(
            QStringLiteral("Hibás oldallista: \"%1\". Írja be az oldalszámokat és/vagy -tartományokat, "
                           "például: 1;3;5-12")
                .arg(text.trimmed()));
    };
    const auto number = [&malformed](const QString& digits) {
        bool ok = false;
        const int value = digits.toInt(&ok);
        if (!ok)
            throw malformed();
        return value;
    };
    // 0 in start or end means not read yet, and a pair is flushed once both are there. "1;3;5-12"
    // with 8 pages adds 1 and 3 at their semicolons, keeps 5 at the dash and adds 5 to 8 after the
    // text ends. The set sorts the pages and drops repeats.
    std::set<int> pages;
    int start = 0, end = 0;
    QString digits;
    bool blankAfterDigits = false;
    // Only the pages there are: a range is never counted past the last.
    const auto addRange = [&] {
        if (start != 0 && end != 0) {
            // Counted in 64 bits, since an int could not step past a last page of INT_MAX.
            for (qint64 page = start; page <= std::min(end, pageCount); ++page)
                pages.insert(int(page));
            start = end = 0;
            digits.clear();
        }
    };
    for (const QChar c : text.trimmed()) {
        if (c.isDigit()) {
            // "1 2" is no number 12.
            if (blankAfterDigits)
                throw malformed();
            digits += c;
        } else if (c == u'-') {
            start = number(digits);
            digits.clear();
        } else if (c == u';') {
            end = number(digits);
            if (start == 0)
                start = end;
            digits.clear();
        } else if (c.isSpace()) {
            blankAfterDigits = !digits.isEmpty();
            continue;
        } else {
            throw malformed();
        }
        blankAfterDigits = false;
        addRange();
    }
    // The last number has no semicolon to close it. A trailing semicolon, as in "3;", leaves
    // nothing open and passes.
    if (!digits.isEmpty()) {
        const int value = number(digits);
        if (start != 0)
            end = std::max(start, value);
        else
            start = end = value;
    } else if (start != 0 && end == 0) {
        // There are no digits here, so number() throws: this is how "5-" is refused.
        end = number(digits);
    }
    addRange();
    return QList<int>(pages.begin(), pages.end());
}
