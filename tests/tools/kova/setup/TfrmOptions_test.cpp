// "Beállítások" as the main window's command runs it (TKovaCom's
// ExecuteOptions): what OK gives the settings and kova.ini, what cancelling
// keeps, the histories, the font size, the subjects and the status styles.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/common/KovaSettingsFile.h"
#include "tools/kova/setup/InstallSetupWindows.h"
#include "tools/kova/setup/TfrmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using kova::setup::TfrmOptions;

namespace {

// The tests share one pattern: set the settings, run the dialog through RunOptions, then look at
// the settings, the file or a second run of the dialog.
class TfrmOptionsTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::setup::InstallSetupWindows(Com());
    }

    // The dialog through the service object; act runs in it and ends it.
    bool RunOptions(const std::function<void(TfrmOptions*)>& act)
    {
        // Without this flag a dialog that never appeared would go unnoticed, since the checks
        // inside act would simply not run.
        bool ran = false;
        WhenModal<TfrmOptions>([&](TfrmOptions* dialog) {
            ran = true;
            act(dialog);
        });
        // Blocks until act has closed the dialog, so act may be held by reference. The result is
        // true after OK and false after Cancel.
        const bool ok = Com().ExecuteOptions();
        EXPECT_TRUE(ran);
        return ok;
    }
};

// Finds a control by its object name and reports a missing one under that name, which would
// otherwise be hard to tell from the failure that follows.
template <class T>
T* Child(TfrmOptions* dialog, const char* name)
{
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(TfrmOptions* dialog, const char* name)
{
    Child<QPushButton>(dialog, name)->click();
}

// "Új" answered with the text.
void NewSubject(TfrmOptions* dialog, const QString& text)
{
    // Has to be registered before the button is clicked, because the click does not return until
    // the input box has closed.
    WhenModal<QInputDialog>([text](QInputDialog* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Tárgy"));
        EXPECT_EQ(box->labelText(), QStringLiteral("Új érték"));
        box->setTextValue(text);
        box->accept();
    });
    Click(dialog, "btnNewSubject");
}

// Lists the drop-down entries, which for the server name are its history; the text being edited is
// not included.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

}  // namespace

TEST_F(TfrmOptionsTest, OkGivesTheSettingsTheControlsAndKovaIniKeepsEverySubject)
{
    QStringList subjects;
    // The two-digit numbers keep text order equal to number order. Each subject has 27 characters,
    // so the joined text is 40 * 27 + 39 = 1119 long, far above the 255 checked later.
    for (int i = 0; i < 40; ++i)
        subjects << QStringLiteral("Tárgy %1 hosszabb szöveggel").arg(i, 2, 10, QLatin1Char('0'));
    // The settings are filled before the dialog opens, because its controls take their values from
    // them.
    Com().DM().Settings.Targyak = subjects.join(u';');
    Com().DM().Settings.Lathatosag = false;
    Com().DM().Settings.DBServer = QStringLiteral("régi");
    ASSERT_TRUE(RunOptions([](TfrmOptions* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Beállítások"));
        EXPECT_EQ(Child<QListWidget>(dialog, "lbSubjects")->count(), 40);
        NewSubject(dialog, QStringLiteral("Ajánlat"));
        NewSubject(dialog, QStringLiteral("Ajánlat"));
        NewSubject(dialog, QString());
        auto* list = Child<QListWidget>(dialog, "lbSubjects");
        EXPECT_EQ(list->count(), 41) << "a subject twice stays once, an empty one is none";
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Ajánlat")) << "kept sorted";
        Child<QComboBox>(dialog, "cbServerName")->setCurrentText(QStringLiteral("szerver2"));
        Child<QSpinBox>(dialog, "seTimeout")->setValue(42);
        Child<QCheckBox>(dialog, "cbHottrack")->setChecked(true);
        Child<QLineEdit>(dialog, "edSender")->setText(QStringLiteral("rendszer@example.com"));
        // Four characters are entered on purpose: the setting checked below is "ABC", so the field
        // keeps three.
        Child<QLineEdit>(dialog, "edFieldCode")->setText(QStringLiteral("ABCD"));
        Click(dialog, "btnOk");
    }));
    const kova::data::TKovaSettings& settings = Com().DM().Settings;
    EXPECT_EQ(settings.DBServer, QStringLiteral("szerver2"));
    EXPECT_EQ(settings.Timeout, 42);
    EXPECT_TRUE(settings.Hottrack);
    EXPECT_EQ(settings.Felado, QStringLiteral("rendszer@example.com"));
    EXPECT_EQ(settings.MezoFelelos, QStringLiteral("ABC"));
    EXPECT_FALSE(settings.Lathatosag) << "passes through unchanged";
    // The 40 original subjects plus "Ajánlat" once; the repeated one and the empty one add
    // nothing.
    EXPECT_EQ(settings.Targyak.split(u';').size(), 41);

    // Loading kova.ini into a fresh object proves that OK wrote the file and did not only change
    // the settings in memory.
    kova::data::TKovaSettings read;
    kova::common::LoadSettingsFile(kova::common::TKovaCom::GetSettingsFileName(), read);
    EXPECT_GT(read.Targyak.size(), 255);
    EXPECT_EQ(read.Targyak, settings.Targyak);
    EXPECT_EQ(read.Felado, QStringLiteral("rendszer@example.com"));

    // The new server name is in its history the next time.
    RunOptions([](TfrmOptions* dialog) {
        // The name "régi" was only a setting and was replaced before OK, so it must not turn up in
        // the history.
        EXPECT_EQ(Items(Child<QComboBox>(dialog, "cbServerName")), QStringList{QStringLiteral("szerver2")});
        Click(dialog, "btnCancel");
    });
}

TEST_F(TfrmOptionsTest, CancelKeepsTheSettingsTheFileAndTheHistories)
{
    // An accepted run comes first, so that there is a file and a history entry for the cancelled
    // run to leave alone.
    RunOptions([](TfrmOptions* dialog) {
        Child<QComboBox>(dialog, "cbServerName")->setCurrentText(QStringLiteral("első"));
        Click(dialog, "btnOk");
    });
    const QString file = kova::common::TKovaCom::GetSettingsFileName();
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    EXPECT_FALSE(RunOptions([](TfrmOptions* dialog) {
        Child<QComboBox>(dialog, "cbServerName")->setCurrentText(QStringLiteral("második"));
        Child<QCheckBox>(dialog, "cbNotifyOwner")->setChecked(false);
        // The input box itself is accepted, but its subject lives only in the dialog's list and
        // must vanish when the dialog is cancelled.
        NewSubject(dialog, QStringLiteral("Elvetett"));
        Click(dialog, "btnCancel");
    }));
    EXPECT_EQ(Com().DM().Settings.DBServer, QStringLiteral("első"));
    EXPECT_TRUE(Com().DM().Settings.KuldesTulajdonosnak);
    EXPECT_FALSE(Com().DM().Settings.Targyak.contains(QStringLiteral("Elvetett")));
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Comparing the whole content also catches a file that was rewritten with the same settings in
    // a different form.
    EXPECT_EQ(after.readAll(), bytes);
    RunOptions([](TfrmOptions* dialog) {
        EXPECT_EQ(Items(Child<QComboBox>(dialog, "cbServerName")), QStringList{QStringLiteral("első")});
        Click(dialog, "btnCancel");
    });
}

TEST_F(TfrmOptionsTest, AFontSizeThatIsNoNumberOrZeroBecomesEight)
{
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // The last case shows that a valid size is kept, so 8 is a fallback and not a fixed result.
    for (const Case& c : {Case{"abc", "8", 8}, Case{"0", "8", 8}, Case{"12", "12", 12}}) {
        SCOPED_TRACE(c.typed);
        RunOptions([&](TfrmOptions* dialog) {
            auto* size = Child<QLineEdit>(dialog, "edFontSize");
            size->setText(QString::fromLatin1(c.typed));
            // setText does not emit editingFinished, which normally comes when the user leaves the
            // field, so the signal is sent by hand to start the correction.
            emit size->editingFinished();
            EXPECT_EQ(size->text(), QString::fromLatin1(c.shown));
            Click(dialog, "btnOk");
        });
        EXPECT_EQ(Com().DM().Settings.AlapBetuMeret, c.stored);
    }
}

TEST_F(TfrmOptionsTest, EachStatusKeepsItsOwnStyleAndTheSampleShowsIt)
{
    RunOptions([](TfrmOptions* dialog) {
        auto* status = Child<QComboBox>(dialog, "cbStatus");
        auto* bold = Child<QCheckBox>(dialog, "cbBold");
        auto* italic = Child<QCheckBox>(dialog, "cbItalic");
        auto* color = Child<QComboBox>(dialog, "clbFontColor");
        status->setCurrentIndex(2);
        bold->setChecked(true);
        // Changing the status must load that status's own style into the shared controls, so the
        // bold set for status 2 may not carry over to 3.
        status->setCurrentIndex(3);
        EXPECT_FALSE(bold->isChecked());
        italic->setChecked(true);
        // The colour entries carry their QColor as item data, so the entry is found by value and
        // not by its caption or position.
        color->setCurrentIndex(color->findData(QColor(Qt::red)));
        // Going back has to keep what was just set for status 3 as well as restore status 2; both
        // are checked, first in the controls and then in the sample.
        status->setCurrentIndex(2);
        EXPECT_TRUE(bold->isChecked());
        EXPECT_FALSE(italic->isChecked());
        auto* sample = Child<QLabel>(dialog, "lbSample");
        EXPECT_TRUE(sample->font().bold());
        EXPECT_FALSE(sample->font().italic());
        status->setCurrentIndex(3);
        EXPECT_TRUE(sample->font().italic());
        EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(Qt::red));
        Click(dialog, "btnOk");
    });
    // The styles are indexed like the status box. Index 0 was never selected here, so it must have
    // neither bold nor italic.
    const auto& styles = Com().DM().Settings.StatusStyles;
    EXPECT_TRUE(styles[2].Felkover);
    EXPECT_FALSE(styles[2].Dolt);
    EXPECT_TRUE(styles[3].Dolt);
    EXPECT_FALSE(styles[3].Felkover);
    EXPECT_EQ(styles[3].BetuSzin, QColor(Qt::red));
    EXPECT_FALSE(styles[0].Felkover || styles[0].Dolt);
}

TEST_F(TfrmOptionsTest, ThePreviewShowsTheSampleTreeAndFollowsTheViewSwitches)
{
    // Switched on before the dialog opens, so the row height of 30 below comes from the stored
    // setting and not from a click.
    Com().DM().Settings.MagasCsoportok = true;
    RunOptions([](TfrmOptions* dialog) {
        auto* preview = Child<QTreeWidget>(dialog, "tvPreview");
        ASSERT_EQ(preview->topLevelItemCount(), 4);
        // The numbering starts at 0, so the last of the four projects is "Projekt 3", and the
        // third event of a group is "Esemény 2".
        EXPECT_EQ(preview->topLevelItem(3)->text(0), QStringLiteral("Projekt 3"));
        EXPECT_EQ(preview->topLevelItem(0)->childCount(), 3);
        EXPECT_EQ(preview->topLevelItem(0)->child(2)->child(2)->text(0), QStringLiteral("Esemény 2"));
        EXPECT_EQ(preview->topLevelItem(0)->sizeHint(0).height(), 30);
        // From here on the preview must follow the controls at once, while the dialog is still
        // open and nothing has been stored.
        Child<QCheckBox>(dialog, "cbHighGroups")->setChecked(false);
        EXPECT_NE(preview->topLevelItem(0)->sizeHint(0).height(), 30);
        Child<QCheckBox>(dialog, "cbHottrack")->setChecked(true);
        EXPECT_TRUE(preview->styleSheet().contains(QStringLiteral("hover")));
        auto* back = Child<QComboBox>(dialog, "clbBackColor");
        back->setCurrentIndex(back->findData(QColor(Qt::yellow)));
        EXPECT_TRUE(preview->styleSheet().contains(QColor(Qt::yellow).name()));
        Click(dialog, "btnCancel");
    });
    // The box was unchecked in the dialog, yet the setting stays on, because the preview works
    // without touching the settings and Cancel drops the change.
    EXPECT_TRUE(Com().DM().Settings.MagasCsoportok);
}
