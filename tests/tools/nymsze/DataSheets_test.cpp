// The field and page data sheets and the total rows, over the editor's
// selection and page shown.
#include "tools/nymsze/PropertyDialogs.h"
#include "tools/nymsze/TEditorForm.h"

#include "base/core/TPrfStdDialogs.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace nymsze;

// Writes a one-page mask with three fields into a test installation, loads it into an editor and
// drives the sheets through the editor's actions, entries and buttons. Results are read back from
// the panels, from PageSettings, from Modified, or from the file itself where the point is what
// was not saved. A handler for a modal dialog is set up before the action that opens it, because
// the checks after trigger() count on the dialog being finished. The message boxes a refusal
// raises are collected in boxes_ instead of waiting for a user.
class NymszeSheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before any widget or pixmap exists, so this comes ahead
        // of the editor.
        TestApplication();
        InstallDictionary(installation_);
        path_ = installation_.CompanyDir() + u"szamla.wms"_qs;
        TMaskFile::Create(NullTemplateFolder(), path_);
        TMaskPage page;
        page.background = u"regi.png"_qs;
        for (int i = 0; i < 3; ++i) {
            // The lefts are 40, 140 and 240 while top, width and height are shared: the field
            // sheet test needs one value that differs and several that agree. Only the first name
            // starts with +, which makes it the item field that the page sheet test repeats.
            TMaskField field = DefaultMaskField(i == 0 ? u"+Cikknév"_qs : u"*Vevő neve"_qs, 40 + 100 * i, 300, 90);
            field.height = 18;
            page.fields.push_back(field);
        }
        TMaskFile(path_).WritePage(u"Számla"_qs, 0, page);
        // A white picture lets the pixel checks tell a black outline from an empty place.
        QImage picture(800, 1100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(installation_.CompanyDir() + page.background);
        editor_ = std::make_unique<TEditorForm>(path_);
        ASSERT_TRUE(editor_->OpenFile(path_));
        // The sheet is a child of the editor, so this pointer is good only as long as editor_
        // lives.
        sheet_ = editor_->findChild<TMezoAdatForm*>(u"MezoAdatForm"_qs);
    }

    // All three selected, the first current.
    void SelectAll()
    {
        const auto panels = editor_->Panels(0);
        editor_->SelectPanel(panels[0], false);
        editor_->SelectPanel(panels[1], true);
        editor_->SelectPanel(panels[2], true);
        // Selecting the first panel again moves the current mark back to it and keeps the other
        // two selected.
        editor_->SelectPanel(panels[0], true);
    }

    // Members are destroyed in reverse order, so the editor goes before the message box answerer
    // and the installation holding its file.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString path_;
    std::unique_ptr<TEditorForm> editor_;
    TMezoAdatForm* sheet_ = nullptr;
};

TEST_F(NymszeSheets, TheFieldSheetShowsSharedValuesAndAppliesTheSwitchesToAll)
{
    SelectAll();
    editor_->Action("actMezoAdatlap")->trigger();
    sheet_->JellemzoShow();
    EXPECT_EQ(sheet_->EdHossz->text(), u"90"_qs);
    EXPECT_EQ(sheet_->EdMagassag->text(), u"18"_qs);
    EXPECT_EQ(sheet_->EdFelso->text(), u"300"_qs);
    // The three lefts differ, so the entry stays empty instead of showing the current field's 40.
    EXPECT_EQ(sheet_->EdBal->text(), QString());

    sheet_->CbNulla->setChecked(true);
    sheet_->CbVonalkod->setCurrentIndex(7);
    sheet_->EdNyelv->setText(u"ENG"_qs);
    // EdBal is left empty here, and applying must then keep each field's own left; the width goes
    // from 90 to 80 on all three.
    sheet_->EdHossz->setText(u"80"_qs);
    sheet_->BtnAlkalmaz->click();
    const auto panels = editor_->Panels(0);
    for (int i = 0; i < 3; ++i) {
        const TMaskField field = panels[size_t(i)]->Field();
        EXPECT_EQ(field.left, 40 + 100 * i);
        EXPECT_EQ(field.width, 80);
        EXPECT_TRUE(field.zeroToNote);
        EXPECT_EQ(field.barcode, 7);
        EXPECT_EQ(field.language, u"ENG"_qs);
    }
    EXPECT_TRUE(editor_->Modified());
}

// The sheet is a tool window over the editor, whose F2 saves: on the sheet
// F2 applies and F10 applies and closes, and nothing is saved.
TEST_F(NymszeSheets, TheSheetsOwnKeysApplyItWhileItIsActive)
{
    // Shown, the window opens its file again.
    QSignalSpy opened(editor_.get(), &TEditorForm::Opened);
    // The spy is connected before show(), otherwise an early signal could be missed.
    editor_->show();
    ASSERT_TRUE(opened.wait());
    // The panels are fetched only after the window has opened its file again, as pointers taken
    // earlier would belong to the previous load.
    const auto panels = editor_->Panels(0);
    editor_->SelectPanel(panels[1], false);
    editor_->Action("actMezoAdatlap")->trigger();
    // The sheet has to be the active window, or the keys could be taken by the editor's own
    // shortcuts.
    sheet_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet_));
    sheet_->EdBal->setText(u"300"_qs);
    sheet_->EdFelso->setText(u"120"_qs);
    QTest::keyClick(sheet_->EdBal, Qt::Key_F2);
    EXPECT_EQ(panels[1]->Box.topLeft(), QPoint(300, 120));
    EXPECT_TRUE(sheet_->isVisible());
    sheet_->EdHossz->setText(u"150"_qs);
    QTest::keyClick(sheet_->EdHossz, Qt::Key_F10);
    // F10 applies the new width only: the place set with F2 and the height of 18 stay.
    EXPECT_EQ(panels[1]->Box, QRect(300, 120, 150, 18));
    EXPECT_FALSE(sheet_->isVisible());
    EXPECT_TRUE(editor_->Modified());
    TMaskPage saved;
    TMaskFile(path_).ReadPage(u"Számla"_qs, 0, saved);
    // Read from the file, the second field is still at 40 + 100 = 140, although its box on the
    // screen is at 300.
    EXPECT_EQ(saved.fields[1].left, 140);
}

// Every entry is checked before anything is applied.
TEST_F(NymszeSheets, ABadNumberIsRefusedAndNothingIsApplied)
{
    struct TCase {
        const char* entry;
        QString text;
    };
    // One entry each for a sign without digits, a negative height and digits followed by a letter.
    const TCase cases[] = {{"EdBal", u"-"_qs}, {"EdMagassag", u"-5"_qs}, {"EdHossz", u"12a"_qs}};
    SelectAll();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.entry);
        sheet_->JellemzoShow();
        // These two entries are valid. If the sheet applied entries one by one, the top would
        // become 100 or the barcode 3 before the bad number was found.
        sheet_->EdFelso->setText(u"100"_qs);
        sheet_->CbVonalkod->setCurrentIndex(3);
        sheet_->findChild<QLineEdit*>(QString::fromLatin1(c.entry))->setText(c.text);
        sheet_->BtnAlkalmaz->click();
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Érvénytelen szám: "_qs));
        for (TMaskPanel* panel : editor_->Panels(0)) {
            EXPECT_EQ(panel->Box.y(), 300);
            EXPECT_EQ(panel->Stored.barcode, 0);
        }
        EXPECT_FALSE(editor_->Modified());
    }
}

TEST_F(NymszeSheets, ThePageSheetDrawsTheItemRowsAndRefusesCountsOutsideAByte)
{
    const auto confirm = [](const QString& count, const QString& distance) {
        // The texts are captured by value because the handler runs later, inside trigger(), when
        // the temporaries passed to confirm are gone.
        WhenModal<TMaszkAdatForm>([count, distance](TMaszkAdatForm* dialog) {
            EXPECT_EQ(dialog->windowTitle(), u"1. oldal adatai"_qs);
            dialog->EdTetelszam->setText(count);
            dialog->EdSortav->setText(distance);
            dialog->BtnRendben->click();
            // A refused entry leaves the dialog open; it has to be cancelled here, or trigger()
            // would not return.
            if (dialog->isVisible())
                dialog->BtnPardon->click();
        });
    };
    // 256 is one above what a byte holds; the other two pairs have an empty distance and a count
    // without digits.
    for (const auto& [count, distance] : {std::pair{u"256"_qs, u"18"_qs}, std::pair{u"3"_qs, QString()},
                                          std::pair{u"-"_qs, u"18"_qs}}) {
        confirm(count, distance);
        editor_->Action("actAdatlap")->trigger();
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Érvénytelen szám: "_qs));
        EXPECT_EQ(editor_->PageSettings(0).itemCount, 0);
        EXPECT_FALSE(editor_->Modified());
    }
    confirm(u"3"_qs, u"18"_qs);
    editor_->Action("actAdatlap")->trigger();
    EXPECT_EQ(editor_->PageSettings(0).itemCount, 3);
    EXPECT_EQ(editor_->PageSettings(0).rowDistance, 18);
    EXPECT_TRUE(editor_->Modified());
    // The item field at (40, 300), 90 × 18: outlines at +18, +36, +54, none further.
    const QImage picture = editor_->Canvas(0)->grab().toImage();
    // The pixels are on the left edge at y = 323, 341 and 359, five below each row's top, so a
    // horizontal line cannot be mistaken for the side.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(picture.pixelColor(40, 300 + 18 * k + 5), QColor(Qt::black)) << k;
    EXPECT_EQ(picture.pixelColor(40, 300 + 18 * 4 + 5), QColor(Qt::white));
    // Only the item field has rows.
    EXPECT_EQ(picture.pixelColor(140, 300 + 18 + 5), QColor(Qt::white));
}

TEST_F(NymszeSheets, PardonKeepsTheOldBackgroundAndALongNameIsRefused)
{
    QImage(10, 10, QImage::Format_RGB32).save(installation_.CompanyDir() + u"uj.png"_qs);
    QImage(10, 10, QImage::Format_RGB32).save(installation_.CompanyDir() + u"nagyonhosszu.png"_qs);
    // The long name comes last, so the last message box checked after the loop is its refusal.
    for (const QString& name : {u"uj.png"_qs, u"nagyonhosszu.png"_qs}) {
        WhenModal<TMaszkAdatForm>([this, name](TMaszkAdatForm* dialog) {
            // The file dialog opens on top of the page sheet, so its handler is set up inside the
            // sheet's handler, just before the click.
            WhenModal<QFileDialog>([this, name](QFileDialog* files) {
                files->selectFile(installation_.CompanyDir() + name);
                // QFileDialog::accept is protected; the cast reaches the public one of QDialog.
                static_cast<QDialog*>(files)->accept();
            });
            dialog->BtnHatter->click();
            // An accepted name shows on the sheet at once, but reaches the page settings only with
            // the OK button; a refused one leaves the old label.
            EXPECT_EQ(dialog->LbHatter->text(), name == u"uj.png" ? name : u"regi.png"_qs);
            dialog->BtnPardon->click();
        });
        editor_->Action("actAdatlap")->trigger();
        EXPECT_EQ(editor_->PageSettings(0).background, u"regi.png"_qs);
    }
    EXPECT_EQ(boxes_.LastBox().Text, u"Az állomány neve max. 8 betü lehet!"_qs);
}

TEST_F(NymszeSheets, TheTotalRowsAreMadeOnceAndTheirLookIsAChangeToSave)
{
    // The second run has to find the total rows of the first; making them again would give four
    // boxes instead of two.
    for (int run = 0; run < 2; ++run) {
        WhenModal<TSpecForm>([](TSpecForm* dialog) {
            EXPECT_EQ(dialog->PnMinta->text(), u"Abc def 123.456"_qs);
            dialog->CbSor->setCurrentIndex(1);
            WhenModal<QColorDialog>([](QColorDialog* colours) {
                colours->setCurrentColor(QColor(0x10, 0x20, 0x30));
                colours->accept();
            });
            dialog->BtnHatter->click();
            dialog->BtnRendben->click();
        });
        editor_->Action("actSorTulajdonsagok")->trigger();
    }
    int boxes = 0;
    for (TMaskPanel* panel : editor_->Panels(0))
        if (panel->Stored.name.startsWith(u"$SpecPanel")) {
            ++boxes;
            EXPECT_EQ(editor_->Canvas(0)->FieldAt(panel->Box.topLeft()), nullptr);
            // The stored colour has red in its lowest byte, so (0x10, 0x20, 0x30) becomes
            // 0x00302010. The row not chosen in CbSor stays white.
            EXPECT_EQ(panel->Stored.background, panel->Stored.name.endsWith(u'2') ? 0x00302010u : 0x00FFFFFFu);
        }
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(editor_->Modified());

    // A font change of a total row is a change to save as well.
    editor_->Modos(false);
    WhenModal<TSpecForm>([](TSpecForm* dialog) {
        WhenModal<QFontDialog>([](QFontDialog* fonts) {
            QFont font = fonts->currentFont();
            font.setPointSize(14);
            fonts->setCurrentFont(font);
            fonts->accept();
        });
        dialog->BtnBetu->click();
        dialog->BtnRendben->click();
    });
    editor_->Action("actSorTulajdonsagok")->trigger();
    // The page's three fields are panels 0 to 2, so the first total row is panel 3. CbSor was not
    // touched this time, which leaves the dialog on that row.
    EXPECT_EQ(editor_->Panels(0)[3]->Stored.name, u"$SpecPanel1"_qs);
    EXPECT_EQ(editor_->Panels(0)[3]->Stored.fontSize, 14);
    EXPECT_TRUE(editor_->Modified());
    // No to leaving without saving keeps the window open, so close() returns false.
    boxes_.Answer(mrNo);
    EXPECT_FALSE(editor_->close());
    EXPECT_EQ(boxes_.LastBox().Text, u"Mentés nélkül kilép?"_qs);
}

} // namespace
