/*
 * Exercises a label page widget and its list of fields, from paper sizes, zoom and formatted
 * values to editing, saving, drawing and printing. The fixture gives each test a fresh page, and
 * Add puts fields on it with positions and sizes in millimetres. Keys are sent to the page itself
 * but mouse and wheel events to its viewport, as Qt's scroll areas receive them, and At turns
 * paper millimetres into the pixels those events need. Results are read back from the fields, the
 * page or its callbacks, which are installed before the action they watch.
 */
#include "base/labels/TllWorkSheet.h"
#include "base/ll/TllIni.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class WorkSheetTest : public ::testing::Test {
protected:
    // Smaller than the paper at zoom 100 (794 by 1123 pixels), so there is something to scroll.
    WorkSheetTest() { page_.resize(600, 500); }

    // The sizes given here replace those a style brings along, such as the 15 mm height of a bar
    // code. Tests of the defaults call Fields().Add directly instead.
    TllWSField* Add(TllWSFieldStyle style, double left, double top, double width = 25, double height = 10)
    {
        TllWSField* field = page_.Fields().Add(style);
        field->SetLeft(left);
        field->SetTop(top);
        field->SetWidth(width);
        field->SetHeight(height);
        return field;
    }
    // The client pixel of a point of the paper in mm.
    QPoint At(double xMm, double yMm) const
    {
        // The paper's rectangle does not include scrolling, so the scroll position is taken off.
        // The page's own units do the conversion, which keeps the point right at any zoom.
        return page_.PaperRect().topLeft() - page_.ScrollPosition() +
               QPoint(page_.Units().MmToPixelX(xMm), page_.Units().MmToPixelY(yMm));
    }

    // Members are built in this order: a QWidget needs a running QApplication, so page_ must stay
    // below application_.
    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TllWSPage page_;
};

TEST_F(WorkSheetTest, PaperSizesAndZoomFollowTheUnitTable)
{
    // Sizes from the table lose one millimetre: a sheet of 210 by 297 counts as 209 by 296.
    EXPECT_DOUBLE_EQ(page_.PaperWidth(), 209);
    EXPECT_DOUBLE_EQ(page_.PaperHeight(), 296);
    EXPECT_EQ(page_.PaperRect().size(), QSize(794, 1123));

    const double perMm = page_.Units().PixelsPerMmX();
    // A zoom out of range is ignored, not cut to the nearest limit: 250 leaves the 100 that was
    // set before, while 200 is accepted.
    page_.SetZoom(250);
    EXPECT_EQ(page_.Zoom(), 100);
    page_.SetZoom(200);
    EXPECT_DOUBLE_EQ(page_.Units().PixelsPerMmX(), 2 * perMm);
    EXPECT_DOUBLE_EQ(page_.Units().PixelLengthToMmX(10), 10 / (2 * perMm));

    page_.SetZoom(100);
    page_.SetOrientation(TllWSCustomPage::wspoLandscape);
    EXPECT_DOUBLE_EQ(page_.PaperWidth(), 296);
    // The page is still landscape, so the custom sizes are swapped too: width 100 and height 35
    // read back as 35 and 100.
    page_.SetStyle(TllWSCustomPage::wspsCustom);
    page_.SetPaperCustomWidth(100);
    page_.SetPaperCustomHeight(35);
    EXPECT_DOUBLE_EQ(page_.PaperWidth(), 35);  // custom sizes have no minus one
    EXPECT_DOUBLE_EQ(page_.PaperHeight(), 100);
    // At nearly 4 pixels per mm the result would be about 3.8e12, far beyond an int, so the
    // conversion throws instead of overflowing.
    EXPECT_THROW(page_.Units().MmToPixelX(1e12), EllWorkSheetException);
}

TEST_F(WorkSheetTest, InputValuesAreShownByTheirType)
{
    struct Case {
        TllWSInputType type;
        QString value, display, text;
        QStringList list;
        QString shown;
    };
    // A number that cannot be parsed counts as 0, while a date that cannot be parsed falls back to
    // the field's text. A list value is compared with the part of each entry before the bar,
    // blanks trimmed on both sides, so " B " finds " B | második" and shows B; a value not in the
    // list shows the text.
    const Case cases[] = {
        {TllWSInputType::wsitNumber, QStringLiteral("abc"), QStringLiteral("0.00"), {}, {}, QStringLiteral("0")},
        {TllWSInputType::wsitDate, QStringLiteral("nem dátum"), {}, QStringLiteral("Dátum"), {}, QStringLiteral("Dátum")},
        {TllWSInputType::wsitDate, QStringLiteral("2026.12.17."), QStringLiteral("yyyy.mm.dd."), {}, {},
         QStringLiteral("2026.12.17.")},
        {TllWSInputType::wsitStringList, QStringLiteral(" B "), {}, {},
         {QStringLiteral("A|első"), QStringLiteral(" B | második")}, QStringLiteral("B")},
        {TllWSInputType::wsitStringList, QStringLiteral("C"), {}, QStringLiteral("nincs"), {QStringLiteral("A")},
         QStringLiteral("nincs")},
        {TllWSInputType::wsitUnknown, QStringLiteral("x"), {}, QStringLiteral("t"), {}, QStringLiteral("t")},
    };
    for (const Case& c : cases) {
        TllWSField* field = Add(TllWSFieldStyle::wsfsInput, 0, 0);
        field->SetInputType(c.type);
        field->SetInputValue(c.value);
        field->SetInputDisplay(c.display);
        field->SetText(c.text);
        field->InputList = c.list;
        const QString shown = field->FormattedValue();
        // Only the start is compared, because "0.00" may be written with a decimal point or a
        // comma.
        EXPECT_TRUE(shown.startsWith(c.shown)) << c.value.toStdString() << " -> " << shown.toStdString();
    }
    TllWSField* mask = Add(TllWSFieldStyle::wsfsInput, 0, 0);
    mask->SetInputType(TllWSInputType::wsitMask);
    // The value comes without the hyphen: the mask inserts it after three digits and fills the two
    // places left over with its last part, the underscore.
    mask->SetInputMask(QStringLiteral("000-000;0;_"));
    mask->SetInputValue(QStringLiteral("1234"));
    EXPECT_EQ(mask->FormattedValue(), QStringLiteral("123-4__"));
}

TEST_F(WorkSheetTest, StyleDefaultsAndTheTurnOfTheTextDirection)
{
    TllWSField* number = page_.Fields().Add(TllWSFieldStyle::wsfsInput);
    number->SetInputType(TllWSInputType::wsitNumber);
    // Add ran before the input type was known, so the defaults are applied again for a number
    // field.
    number->ApplyStyleDefaults();
    EXPECT_EQ(number->InputDisplay(), QStringLiteral("#,##"));
    EXPECT_EQ(number->InputAlignment(), TllWSInputAlignment::wsiaRightJustify);
    EXPECT_EQ(number->FontName(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(number->Height(), 5);
    EXPECT_EQ(page_.Fields().Add(TllWSFieldStyle::wsfsLabel)->BrushStyle(), Qt::NoBrush);
    EXPECT_DOUBLE_EQ(page_.Fields().Add(TllWSFieldStyle::wsfsBarcode)->Height(), 15);

    TllWSField* label = Add(TllWSFieldStyle::wsfsLabel, 10, 20, 30, 5);
    // The turn swaps width and height around the bottom edge at 20 + 5 = 25. The new top is 25 -
    // 30 = -5, above the paper, so turning does not clamp the position; that is what lets the turn
    // back restore 20 exactly.
    label->SetTextDirection(TllWSTextDirection::wstdVertical);
    EXPECT_DOUBLE_EQ(label->Width(), 5);
    EXPECT_DOUBLE_EQ(label->Height(), 30);
    EXPECT_DOUBLE_EQ(label->Top() + label->Height(), 25);  // the bottom edge stays
    label->SetTextDirection(TllWSTextDirection::wstdHorizontal);
    EXPECT_DOUBLE_EQ(label->Width(), 30);
    EXPECT_DOUBLE_EQ(label->Top(), 20);
}

TEST_F(WorkSheetTest, FieldsMoveAndResizeInWholeMillimetresWithinThePaper)
{
    int moves = 0, modified = 0;
    page_.OnFieldMove = [&](TllWSCustomPage*, TllWSField*) { ++moves; };
    page_.OnModified = [&](TllWSCustomPage*) { ++modified; };
    // The paper is 209 mm wide and the field 25, so 184 is the last allowed left position. A move
    // that changes nothing returns false and raises no event.
    TllWSField* field = Add(TllWSFieldStyle::wsfsRectangle, 184, 10);
    EXPECT_FALSE(page_.Fields().MoveXBy(field, 1));
    EXPECT_EQ(moves, 0);
    // The setter itself does not clamp. The next move does: 200 + 3 is pulled back to 184, which
    // still counts as a move because the position changed.
    field->SetLeft(200);
    EXPECT_TRUE(page_.Fields().MoveXBy(field, 3));
    EXPECT_DOUBLE_EQ(field->Left(), 184);
    EXPECT_TRUE(page_.Fields().MoveYBy(field, -20));
    EXPECT_DOUBLE_EQ(field->Top(), 0);
    // 25 - 40 would be negative, so the width stops at 1 mm. Resizing does not raise OnFieldMove,
    // hence the two moves counted below.
    page_.Fields().ResizeWidthBy(field, -40);
    EXPECT_DOUBLE_EQ(field->Width(), 1);
    page_.Fields().ResizeWidthBy(field, 100);
    EXPECT_DOUBLE_EQ(field->Width(), 25);  // up to the paper's right edge
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(modified, 1);  // only the first change is reported

    page_.SetViewStyle(TllWSCustomPage::wsvsInput);
    // There is room for this move, from 184 to 179, so it is the view style alone that refuses it.
    EXPECT_FALSE(page_.Fields().MoveXBy(field, -5));
}

TEST_F(WorkSheetTest, SelectionByViewStyleAndByKeys)
{
    for (int i = 0; i < 5; ++i)
        Add(i == 2 ? TllWSFieldStyle::wsfsInput : TllWSFieldStyle::wsfsLabel, 10, 10 + 10 * i);
    std::vector<TllWSField*> selected;
    page_.OnFieldSelect = [&](TllWSCustomPage*, TllWSField* field) { selected.push_back(field); };
    page_.Fields().Select(1);
    // An index past the end keeps the current selection and reports nothing.
    page_.Fields().Select(7);
    EXPECT_EQ(page_.Fields().SelectedIndex(), 1);
    EXPECT_EQ(selected.size(), 1u);

    QTest::keyClick(&page_, Qt::Key_Right);
    EXPECT_EQ(page_.Fields().SelectedIndex(), 2);
    // Plain arrows and Alt with an arrow change the selection, Shift moves the selected field by 1
    // mm and Ctrl resizes it by 1 mm.
    QTest::keyClick(&page_, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(page_.Fields().SelectedIndex(), 1);
    QTest::keyClick(&page_, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(page_.Fields().Items(1)->Left(), 11);
    QTest::keyClick(&page_, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(page_.Fields().Items(1)->Height(), 11);

    page_.SetViewStyle(TllWSCustomPage::wsvsInput);
    page_.Fields().Select(2);
    // Field 2 is the only input on the page, and in this view the arrows do not stop at labels, so
    // the selection has nowhere else to go.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(&page_, key);
    EXPECT_EQ(page_.Fields().SelectedIndex(), 2);

    page_.SetViewStyle(TllWSCustomPage::wsvsPreview);
    // Cleared after the view change, so that only what the key itself reports is counted.
    selected.clear();
    QTest::keyClick(&page_, Qt::Key_Right);
    EXPECT_EQ(page_.Fields().SelectedIndex(), -1);
    EXPECT_TRUE(selected.empty());
}

TEST_F(WorkSheetTest, DeletingTheSelectedFieldPassesOverTheOneThatFollowed)
{
    for (int i = 0; i < 4; ++i)
        Add(TllWSFieldStyle::wsfsLabel, 10, 10 + 10 * i)->Id = QString::number(i + 1);
    QStringList deleted;
    page_.OnFieldDelete = [&](TllWSCustomPage*, TllWSField* field) { deleted.append(field->Id); };
    page_.Fields().Select(1);
    // Deleting index 1 of 1, 2, 3, 4 leaves 1, 3, 4, and the selection goes to index 2 of the
    // shortened list. Field 3, which moved up into the gap, is therefore passed over and 4 is
    // selected.
    QTest::keyClick(&page_, Qt::Key_Delete);
    EXPECT_EQ(deleted, QStringList{QStringLiteral("2")});
    EXPECT_EQ(page_.Fields().Count(), 3);
    EXPECT_EQ(page_.Fields().Selected()->Id, QStringLiteral("4"));
    EXPECT_TRUE(page_.Modified());
}

TEST_F(WorkSheetTest, DragsStepInWholeMillimetresFromTheSnappedPosition)
{
    page_.show();
    TllWSField* field = Add(TllWSFieldStyle::wsfsRectangle, 20, 20, 30, 20);
    QWidget* viewport = page_.viewport();
    // The centre of the field, which spans 20 to 50 mm across and 20 to 40 mm down, well away from
    // the edges that would resize it.
    const QPoint start = At(35, 30);  // inside: the whole field
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    EXPECT_EQ(page_.Fields().SelectedIndex(), 0);
    QTest::mouseMove(viewport, start + QPoint(10, 0));
    // 10 pixels are 2.6 mm, and the fraction is dropped.
    EXPECT_DOUBLE_EQ(field->Left(), 22);  // 10 px at 3.8 px per mm
    // The pointer is not moved here: the next step counts from the snapped
    // position, 8 px right of the start.
    QTest::mouseMove(viewport, start + QPoint(20, 0));
    // Counting from pixel 8 leaves 12 pixels, 3.2 mm, so 3 mm are added to 22. Counting from the
    // pointer's last place would leave 10 pixels and give 24.
    EXPECT_DOUBLE_EQ(field->Left(), 25);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(20, 0));

    // The left edge: moves and narrows, never below 1 mm wide.
    field->SetWidth(2);
    const QPoint edge = At(field->Left(), field->Top() + 10) + QPoint(1, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, edge);
    // 12 pixels are 3 whole mm. The left edge takes all of them, from 25 to 28, while the width
    // stops at 1, so the right edge is pushed from 27 to 29.
    QTest::mouseMove(viewport, edge + QPoint(12, 0));
    EXPECT_DOUBLE_EQ(field->Left(), 28);
    EXPECT_DOUBLE_EQ(field->Width(), 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, edge + QPoint(12, 0));
}

TEST_F(WorkSheetTest, AGroupDragCarriesTheFieldsLyingOnTheMovedOne)
{
    page_.show();
    TllWSField* box = Add(TllWSFieldStyle::wsfsRectangle, 20, 20, 40, 30);
    TllWSField* inside = Add(TllWSFieldStyle::wsfsLabel, 30, 30, 10, 5);
    TllWSField* outside = Add(TllWSFieldStyle::wsfsLabel, 100, 100, 10, 5);
    QWidget* viewport = page_.viewport();
    // On the box but beside the label inside it, so the box is the field being dragged.
    const QPoint start = At(25, 45);
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    QTest::mousePress(viewport, Qt::LeftButton, both, start);
    // Built by hand because QTest::mouseMove cannot pass modifiers, and the group drag needs Shift
    // and Ctrl during the move as well. 12 pixels down make 3 mm.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(0, 12), viewport->mapToGlobal(start + QPoint(0, 12)),
                     Qt::NoButton, Qt::LeftButton, both);
    QApplication::sendEvent(viewport, &move);
    EXPECT_DOUBLE_EQ(box->Top(), 23);
    EXPECT_DOUBLE_EQ(inside->Top(), 33);
    EXPECT_DOUBLE_EQ(outside->Top(), 100);
    QTest::mouseRelease(viewport, Qt::LeftButton, both, start + QPoint(0, 12));
}

TEST_F(WorkSheetTest, HitZonesOfTheSelectedField)
{
    Add(TllWSFieldStyle::wsfsRectangle, 20, 20, 40, 30);
    page_.Fields().Select(0);
    const QPoint topLeft = At(20, 20), bottomRight = At(60, 50);
    struct Case {
        QPoint at;
        int zone;
    };
    // Zones are 1 left, 2 right, 3 top, 4 bottom, 5 inside and 0 for none. The offsets are in
    // pixels, a few from an edge for the edge zones.
    const Case cases[] = {
        {topLeft + QPoint(20, 2), 3},      {QPoint(bottomRight.x() - 20, bottomRight.y() - 1), 4},
        {topLeft + QPoint(3, 20), 1},      {QPoint(bottomRight.x() - 2, topLeft.y() + 20), 2},
        {topLeft + QPoint(20, 20), 5},     {topLeft + QPoint(-50, 50), 0},
        {topLeft + QPoint(500, 1), 3},  // the edge tests look at one coordinate only
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_.Fields().HitZone(c.at.x(), c.at.y()), c.zone) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(page_.Fields().HitTest(topLeft.x(), topLeft.y()), 0);
    EXPECT_EQ(page_.Fields().HitTest(bottomRight.x(), bottomRight.y()), -1);  // right and bottom excluded
}

TEST_F(WorkSheetTest, TheWheelScrollsAGridStepPerNotchAlongThePagesLength)
{
    page_.show();
    page_.SetOrientation(TllWSCustomPage::wspoLandscape);
    // The wheel turns vertically, yet in landscape the longer side lies across, so the scroll
    // position is expected to change in x.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(50, 50), page_.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page_.viewport(), &event);
    };
    // Half a notch is 60 of Qt's 120 units. It must be kept until a second half completes the 5 mm
    // step, not rounded away.
    wheel(-60);
    EXPECT_EQ(page_.ScrollPosition(), QPoint(0, 0));
    wheel(-60);  // two half notches make one step
    EXPECT_EQ(page_.ScrollPosition(), QPoint(page_.Units().MmLengthToPixelsX(5), 0));
    wheel(120);
    EXPECT_EQ(page_.ScrollPosition(), QPoint(0, 0));
}

TEST_F(WorkSheetTest, APageRoundTripsThroughItsIniSections)
{
    TllWSField* label = Add(TllWSFieldStyle::wsfsLabel, 12.5, 7, 40, 5);
    // Quotes, a line break, a slash and accented letters all have to survive the quoting of the
    // saved text.
    label->SetText(QStringLiteral("Cikk 'név'\r\nmásodik/esor"));
    label->SetFontStyles(fsBold | fsItalic);
    label->SetFontColor(QColor(0x12, 0x34, 0x56));
    label->Note = QStringLiteral("megjegyzés");
    TllWSField* input = Add(TllWSFieldStyle::wsfsInput, 0, 20, 50, 5);
    input->SetInputType(TllWSInputType::wsitStringList);
    input->InputList = {QStringLiteral("A|első"), QStringLiteral("B")};
    input->Id = QStringLiteral("ertek");
    input->SetInputBox(true);
    TllWSField* barcode = Add(TllWSFieldStyle::wsfsBarcode, 10, 40, 30, 15);
    barcode->SetBarcodeType(TBarcodeType::bcCodeEAN13);
    barcode->SetBarcodeRatio(2.5);
    TllWSField* picture = Add(TllWSFieldStyle::wsfsPicture, 60, 60);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture->LoadPicture(png);
    page_.Id = QStringLiteral("P1");
    page_.Caption = QStringLiteral("Első lap");
    page_.PageMax = 3;
    page_.SetBackground(png);  // not a JPEG: read back by its own format

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.ini"));
    {
        // The inner block closes the file, and so flushes it, before it is read again by name.
        TllIni ini;
        // The blanks around the name are trimmed, so the sections are called PAGE_X and so on.
        page_.SaveToIni(ini, QStringLiteral(" X "));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ini.SaveToStream(out);
    }
    TllIni ini(file);
    for (const char* section : {"PAGE_X", "PAGE_X_FIELD_0", "PAGE_X_FIELD_3", "BACKGROUND_X"})
        EXPECT_GE(ini.IndexOfSection(QLatin1String(section)), 0) << section;
    EXPECT_LT(ini.IndexOfSection(QStringLiteral("PAGE_X_FIELD_4")), 0);

    TllWSPage loaded;
    EXPECT_FALSE(loaded.LoadFromIni(ini, QStringLiteral("Y")));
    ASSERT_TRUE(loaded.LoadFromIni(ini, QStringLiteral("X")));
    ASSERT_EQ(loaded.Fields().Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded.Fields().Items(i)->WriteObjectText(), page_.Fields().Items(i)->WriteObjectText()) << i;
    // Equal object texts would also come out if the writer skipped a property, so some values are
    // compared directly as well.
    EXPECT_EQ(loaded.Fields().Items(0)->Text(), label->Text());
    EXPECT_EQ(loaded.Fields().Items(1)->InputList, input->InputList);
    EXPECT_EQ(loaded.Fields().Items(3)->PictureData(), png);
    EXPECT_EQ(loaded.Caption, page_.Caption);
    EXPECT_EQ(loaded.PageMax, 3);
    EXPECT_EQ(loaded.BackgroundData(), png);
    // Nothing was selected on the new page, so loading itself selects the first field.
    EXPECT_EQ(loaded.Fields().SelectedIndex(), 0);
}

TEST_F(WorkSheetTest, AMissingFieldSectionEndsTheListAndABadBlockFailsTheLoad)
{
    TllIni ini;
    // One key is enough to make the page's section exist; without it the load returns false. An
    // empty name gives plain PAGE with no suffix.
    ini.WriteInteger(QStringLiteral("PAGE"), QStringLiteral("Style"), 0);
    ini.WriteValue(QStringLiteral("PAGE_FIELD_0"), QString(),
                   QStringLiteral("object TllWSField\r\n  Style = wsfsInput\r\n  Left = 3,5\r\nend"));
    // Number 1 is missing, so reading stops after field 0 and this block is not reached.
    ini.WriteValue(QStringLiteral("PAGE_FIELD_2"), QString(), QStringLiteral("object TllWSField\r\nend"));
    TllWSPage loaded;
    ASSERT_TRUE(loaded.LoadFromIni(ini, QString()));
    ASSERT_EQ(loaded.Fields().Count(), 1);
    // The saved decimal comma is accepted: 3,5 reads as 3.5.
    EXPECT_DOUBLE_EQ(loaded.Fields().Items(0)->Left(), 3.5);
    EXPECT_EQ(loaded.Fields().Items(0)->FontName(), QStringLiteral("Courier New"));  // defaults under saved values

    // Filling the gap makes the reader reach a style name it does not know. The count stays 1, so
    // the second load does not add to the fields of the first.
    ini.WriteValue(QStringLiteral("PAGE_FIELD_1"), QString(),
                   QStringLiteral("object TllWSField\r\n  Style = wsfsNoSuchStyle\r\nend"));
    EXPECT_THROW(loaded.LoadFromIni(ini, QString()), EllWorkSheetException);
    EXPECT_EQ(loaded.Fields().Count(), 1);  // what was read before stays
}

TEST_F(WorkSheetTest, ABarCodeFieldTakesItsWidthWhenPaintedWithoutMarkingThePage)
{
    TllWSField* barcode = Add(TllWSFieldStyle::wsfsBarcode, 10, 10, 80, 15);
    barcode->SetBarcodeType(TBarcodeType::bcCodeEAN13);
    barcode->SetInputValue(QStringLiteral("5901234123457"));
    barcode->SetBarcodeSize(2);
    TllWSPage fresh;
    fresh.resize(300, 300);
    TllWSField* copy = fresh.Fields().Add(TllWSFieldStyle::wsfsBarcode);
    copy->CopyFrom(*barcode);
    QImage target(900, 1200, QImage::Format_RGB32);
    QPainter painter(&target);
    fresh.Fields().DrawAll(painter, false);
    painter.end();
    // An EAN-13 code is 95 modules wide; at 2 pixels each that is 190 pixels, about 50 mm instead
    // of the 80 copied. The tight tolerance shows that the width is not rounded to whole
    // millimetres.
    EXPECT_NEAR(copy->Width(), 95 * 2 / fresh.Units().PixelsPerMmX(), 1e-9);
    EXPECT_FALSE(fresh.Modified());
}

TEST_F(WorkSheetTest, APrintedPageCarriesItsTextsAndLeavesTheFieldsAsTheyWere)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // This is a reference to a printer that others may use too, so its file name is cleared again
    // after printing.
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TllWSField* label = Add(TllWSFieldStyle::wsfsLabel, 20, 20, 80, 6);
    label->SetText(QStringLiteral("Raktári címke"));
    TllWSField* barcode = Add(TllWSFieldStyle::wsfsBarcode, 20, 40, 40, 15);
    barcode->SetBarcodeType(TBarcodeType::bcCode128B);
    barcode->SetInputValue(QStringLiteral("ABC-123"));
    // A selection and a zoom other than the defaults make it visible whether printing restores
    // them.
    page_.Fields().Select(1);
    page_.SetZoom(150);
    const double width = barcode->Width();
    page_.Print(5, 5);
    printer.setOutputFileName(QString());
    EXPECT_EQ(page_.Zoom(), 150);
    EXPECT_EQ(page_.Fields().SelectedIndex(), 1);
    EXPECT_EQ(page_.ViewStyle(), TllWSCustomPage::wsvsEdit);
    EXPECT_EQ(page_.Units().Mode(), TllUnits::umScreen);
    EXPECT_DOUBLE_EQ(barcode->Width(), width);  // printing does not narrow it for the next copy
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Also false when the program fails to start or runs longer than 30 seconds.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Raktári címke"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("ABC-123"))) << out.toStdString();
}

}  // namespace
