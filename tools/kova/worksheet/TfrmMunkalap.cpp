/*
 * Fills a form from a Word template, an event and its partner, then writes the entries back into
 * the template's bookmarked fields and saves the result as a new document. The constructor opens
 * the template, whose numbered bookmarks decide the rows of the grid, and Execute refuses to show
 * the window when that failed. An event leads through its area and project to the partner. Buttons
 * and actions go through Run, which turns an Exception into an alert. Loading and MakeSheet share
 * the one open document, and MakeSheet ends the dialog.
 */
#include "tools/kova/worksheet/TfrmMunkalap.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/KovaTextRoutines.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kova::worksheet {

namespace {

// Grid columns in the order of the header labels. Loading the rows, locking cells and reading the
// quantities back all rely on these indexes.
enum { ActivityColumn = 0, QuantityColumn = 1, UnitColumn = 2 };
// Handed to SetFieldResult for the two long texts only; the short fields go without it.
constexpr int TypedPoints = 10;

}  // namespace

// The template and the users are loaded last because they fill widgets made further up. A template
// that cannot be opened does not stop the construction: ready_ stays false and Execute reports it.
TfrmMunkalap::TfrmMunkalap(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    helpers::TKovaWorking working(QStringLiteral("Adatok inicializálása..."));
    setObjectName(QStringLiteral("frmMunkalap"));
    setWindowTitle(QStringLiteral("Munkalap készítése"));
    const auto line = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    edCompany = line("edCompany");
    edAddress = line("edAddress");
    edDate = line("edDate");
    // In a Qt mask 0 permits a digit, 9 demands one, and the part after the semicolon is the
    // character shown for a blank.
    edDate->setInputMask(QStringLiteral("0000.00.00;_"));
    edFrom = line("edFrom");
    edFrom->setInputMask(QStringLiteral("90:00;_"));
    edFrom->setText(QStringLiteral("08:30"));
    edTo = line("edTo");
    edTo->setInputMask(QStringLiteral("90:00;_"));
    edTo->setText(QStringLiteral("16:30"));
    cbWorker = new QComboBox(this);
    cbWorker->setObjectName(QStringLiteral("cbWorker"));
    rbGeneral = new QRadioButton(QStringLiteral("Általános"), this);
    rbGeneral->setObjectName(QStringLiteral("rbGeneral"));
    rbGeneral->setChecked(true);
    rbContract = new QRadioButton(QStringLiteral("Egyedi szerződéses"), this);
    rbContract->setObjectName(QStringLiteral("rbContract"));
    rbNonContract = new QRadioButton(QStringLiteral("Nem szerződéses"), this);
    rbNonContract->setObjectName(QStringLiteral("rbNonContract"));
    edReport = line("edReport");
    // Only LoadReport writes this text, so it agrees with reportId_; the user changes the event
    // through the picker.
    edReport->setReadOnly(true);
    sgItems = new QTableWidget(0, 3, this);
    sgItems->setObjectName(QStringLiteral("sgItems"));
    sgItems->setHorizontalHeaderLabels({QStringLiteral("Tevékenység"), QStringLiteral("Menny."), QStringLiteral("Mee.")});
    sgItems->setColumnWidth(ActivityColumn, 213);
    sgItems->setColumnWidth(QuantityColumn, 101);
    sgItems->setColumnWidth(UnitColumn, 43);
    sgItems->verticalHeader()->hide();
    Rich = new QTextEdit(this);
    Rich->setObjectName(QStringLiteral("Rich"));
    // Pasted text comes in without formatting, as MakeSheet takes only the plain text of both
    // edits.
    Rich->setAcceptRichText(false);
    RichResource = new QTextEdit(this);
    RichResource->setObjectName(QStringLiteral("RichResource"));
    RichResource->setAcceptRichText(false);

    const auto picker = [this](const char* name, const std::function<void()>& run) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QStringLiteral("..."));
        // The command is copied into the connection, because the reference is gone by the time of
        // a click. Run is the member that catches exceptions, run the command itself.
        connect(button, &QToolButton::clicked, this, [this, run] { Run(run); });
        return button;
    };
    auto* form = new QFormLayout;
    const auto row = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        if (extra == nullptr) {
            form->addRow(label, field);
            return;
        }
        auto* box = new QHBoxLayout;
        box->addWidget(field);
        box->addWidget(extra);
        form->addRow(label, box);
    };
    row(QStringLiteral("Cég &neve:"), edCompany, picker("btnPartner", [this] { ChoosePartner(); }));
    row(QStringLiteral("&Címe:"), edAddress);
    auto* time = new QWidget(this);
    auto* timeRow = new QHBoxLayout(time);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->addWidget(edDate);
    timeRow->addWidget(edFrom);
    timeRow->addWidget(new QLabel(QStringLiteral("-tól"), this));
    timeRow->addWidget(edTo);
    timeRow->addWidget(new QLabel(QStringLiteral("-ig"), this));
    row(QStringLiteral("&Időpont:"), time);
    row(QStringLiteral("M&unkavégző:"), cbWorker);
    auto* kind = new QWidget(this);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->setContentsMargins(0, 0, 0, 0);
    // Adding the buttons to this layout makes kind their common parent. Qt's automatic exclusion
    // works among siblings, so checking one of the three clears the others.
    for (QRadioButton* button : {rbGeneral, rbContract, rbNonContract})
        kindRow->addWidget(button);
    row(QStringLiteral("Munka &jellege:"), kind);
    row(QStringLiteral("&Esemény:"), edReport, picker("btnReport", [this] { ChooseReport(); }));

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbMain"));
    const auto action = [&](const char* name, const QString& caption, const QKeySequence& key,
                            const std::function<void()>& run) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, run] { Run(run); });
        // The window itself gets the action too, so its shortcut works even when the action is not
        // on the toolbar.
        addAction(a);
        return a;
    };
    tools->addAction(action("aPartner", QStringLiteral("&Partner"), QKeySequence(Qt::Key_F6), [this] { ChoosePartner(); }));
    tools->addAction(action("aReport", QStringLiteral("E&semény"), QKeySequence(Qt::SHIFT | Qt::Key_F6),
                            [this] { ChooseReport(); }));
    tools->addAction(action("aMake", QStringLiteral("&Munkalap elkészítése"), QKeySequence(Qt::Key_F10),
                            [this] { MakeSheet(); }));
    // Rejecting makes Execute return false, the sign that no sheet was made.
    tools->addAction(action("aExit", QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape), [this] { reject(); }));
    // Left off the toolbar on purpose of the return value being unused: Ctrl+K alone reaches it,
    // and it edits Rich, not RichResource.
    action("aEdit", QStringLiteral("Szerkesztés"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { com_.EditRichText(Rich); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(form);
    layout->addWidget(sgItems);
    for (const auto& [caption, edit] : {std::pair{QStringLiteral(" Elvégzett munka &leírása:"), Rich},
                                        std::pair{QStringLiteral(" Felhasznált &anyagok, alkatrészek:"), RichResource}}) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit);
    }
    resize(520, 640);
    // Comes after resize, so that a stored placement can override the default size.
    helpers::LoadKovaPlacement(this);

    // Needs the finished grid, since the template's rows go straight into it.
    LoadTemplate();
    edDate->setText(data::DateToListText(QDateTime::currentDateTime()));
    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    // Each user's object travels as item data beside the name; the current user is then
    // preselected by ID.
    for (const TStringObject& user : users)
        cbWorker->addItem(user.Text, user.Object);
    common::ComboSelectID(cbWorker, com_.DM().CurrentUserID);
}

// An exception must not escape from a Qt slot, so its message becomes an alert here, after any
// working notice is hidden. Only Exception is caught. Calls that do not come from a button or
// action, such as LoadReport from Execute, bypass this and throw to their caller.
void TfrmMunkalap::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Exception& error) {
        helpers::HideWorking();
        PrfStd().Alert(error.Message());
    }
}

void TfrmMunkalap::LoadTemplate()
{
    // Kept before the opening is tried, because Execute names this path in its message after a
    // failure.
    templatePath_ = com_.DM().Settings.MunkalapSablon;
    try {
        document_.Open(templatePath_);
        ready_ = true;
    } catch (const Exception&) {
        // A missing, damaged or old-format template is one message: the
        // window cannot work without it.
        ready_ = false;
        return;
    }
    // Stands outside the try, so an exception while reading the rows is not taken for an
    // unreadable template.
    LoadTemplateRows();
}

// Gives an empty string both for a bookmark the template lacks and for one without a field result;
// the caller cannot tell the two apart.
QString TfrmMunkalap::ReadField(const QString& name) const
{
    QString text;
    if (!document_.HasBookmark(name) || !document_.GetFieldResult(name, text))
        return {};
    return text.trimmed();
}

void TfrmMunkalap::LoadTemplateRows()
{
    // Counting stops at the first missing number: with Tev1, Tev2 and Tev4 in the template the
    // grid gets two rows and Tev4 is not reached. Bookmarks count from 1 and rows from 0, hence n
    // - 1.
    int n = 1;
    for (; document_.HasBookmark(QStringLiteral("Tev%1").arg(n)); ++n) {
        // The row has to exist before setItem can place a cell in it.
        sgItems->setRowCount(n);
        sgItems->setItem(n - 1, ActivityColumn, new QTableWidgetItem(ReadField(QStringLiteral("Tev%1").arg(n))));
        // A unit only beside a quantity.
        const bool quantity = document_.HasBookmark(QStringLiteral("Menny%1").arg(n));
        sgItems->setItem(n - 1, QuantityColumn,
                         new QTableWidgetItem(quantity ? ReadField(QStringLiteral("Menny%1").arg(n)) : QString()));
        sgItems->setItem(n - 1, UnitColumn,
                         new QTableWidgetItem(quantity ? ReadField(QStringLiteral("Me%1").arg(n)) : QString()));
    }
    // Below the heading at least one row, even without an activity.
    if (n == 1) {
        // An n still at 1 means that Tev1 is missing. The empty items are needed because the loop
        // below uses item() without a null check.
        sgItems->setRowCount(1);
        for (int column = 0; column < 3; ++column)
            sgItems->setItem(0, column, new QTableWidgetItem);
    }
    // Enabled as the only flag makes a cell neither selectable nor editable. The quantity keeps
    // its default flags and is the one column the user can type in.
    for (int r = 0; r < sgItems->rowCount(); ++r)
        for (int column : {ActivityColumn, UnitColumn})
            sgItems->item(r, column)->setFlags(Qt::ItemIsEnabled);
    sgItems->setCurrentCell(0, QuantityColumn);
}

// The constructor has already tried the template, so a failure is only reported here, before any
// event is read. An event passed in brings its partner without a question, unlike one picked later
// in ChooseReport.
bool TfrmMunkalap::Execute(int reportId)
{
    if (!ready_) {
        PrfStd().Alert(QStringLiteral("Hiba a(z) \"%1\" állomány betöltése közben").arg(templatePath_));
        return false;
    }
    if (reportId != -1) {
        LoadReport(reportId);
        LoadReportPartner();
    }
    // Accepted comes only from MakeSheet, after the document has been saved.
    const bool made = ShowModalScripted(this) == QDialog::Accepted;
    // Reached whether the dialog was accepted or rejected, so the placement is kept in both cases.
    helpers::SaveKovaPlacementOnDestroy(this);
    return made;
}

void TfrmMunkalap::LoadReport(int reportId)
{
    helpers::TKovaWorking working(QStringLiteral("Frissítés..."));
    // Read before reportId_ changes: if this throws, the window still holds the former event.
    const QString subject = data::TKovaReports(com_.DM(), com_.Caches()).GetReportSubject(reportId);
    reportId_ = reportId;
    // The id is filled in first, so a percent sign with a digit in the subject is not taken for a
    // placeholder.
    edReport->setText(QStringLiteral("#%1 - %2").arg(reportId).arg(subject));
    com_.RenderReportHistory(reportId, *Rich, true);
    // The history is only a starting text for the work description, so the edit is made writable
    // after the rendering.
    Rich->setReadOnly(false);
}

void TfrmMunkalap::LoadReportPartner()
{
    // reportId_ is 0 until an event is loaded; the partner fields then keep what they have.
    if (reportId_ <= 0)
        return;
    const int areaId = data::TKovaReports(com_.DM(), com_.Caches()).GetReportAreaID(reportId_);
    data::TKovaProjects projects(com_.DM());
    SetPartner(projects.GetProjectPartner(projects.GetAreaProjectID(areaId)));
}

void TfrmMunkalap::SetPartner(const QString& code)
{
    // The code is kept only as the starting choice for ChoosePartner. The sheet takes name and
    // address from the edits, so what the user types over them is what gets written.
    partnerCode_ = code;
    const data::TPartnerAddress address = data::TKovaPartners(com_.DM(), com_.Caches()).GetPartnerAddress(code);
    edCompany->setText(address.Name);
    edAddress->setText(address.Address);
}

void TfrmMunkalap::ChoosePartner()
{
    // Passed in as the current choice and handed back as the new one. Cancelling changes nothing,
    // and the name is not used because SetPartner reads it with the address.
    QString code = partnerCode_;
    QString name;
    if (com_.SelectPartner(code, name))
        SetPartner(code);
}

void TfrmMunkalap::ChooseReport()
{
    // The member says 0 for no event, while the selection is given -1.
    int id = reportId_ > 0 ? reportId_ : -1;
    QString subject;
    if (!com_.SelectReport(id, subject))
        return;
    LoadReport(id);
    // The partner fields may hold the user's own text, so they are replaced only on consent. On a
    // no, the new event stands beside the former partner.
    if (helpers::ConfirmYesNo(QStringLiteral("Kívánja frissíteni a mezőket az eseményhez tartozó partner adataival?")))
        LoadReportPartner();
}

// Fills the open document, saves it under a new name and only then closes the window. If a step
// before accept throws, the window stays open with its entries. Started from the action, the
// returned path is dropped.
QString TfrmMunkalap::MakeSheet()
{
    const QString path = helpers::MakeUniqueFileName(QDir::tempPath(), QStringLiteral("ml"), QStringLiteral(".docx"));
    {
        // The block limits the notice's life to the writing and saving; it is gone before the
        // dialog closes and the desktop opens the file.
        helpers::TKovaWorking working(QStringLiteral("Feldolgozás"));
        // A field the template lacks is left out.
        const auto write = [this](const QString& name, const QString& text) {
            if (document_.HasBookmark(name))
                document_.SetFieldResult(name, text);
        };
        write(QStringLiteral("CegNev"), edCompany->text());
        write(QStringLiteral("CegCim"), edAddress->text());
        write(QStringLiteral("Datum"), edDate->text());
        write(QStringLiteral("IdoTol"), edFrom->text());
        write(QStringLiteral("IdoIg"), edTo->text());
        // Index 0 counts as no worker, as does -1 for no selection; both write an empty field.
        write(QStringLiteral("Munkavegzo"), cbWorker->currentIndex() > 0 ? cbWorker->currentText() : QString());
        write(QStringLiteral("EsemenySzam"), u'#' + QString::number(reportId_));
        document_.SetCheckBox(QStringLiteral("JellegAltalanos"), rbGeneral->isChecked());
        document_.SetCheckBox(QStringLiteral("JellegEgyedi"), rbContract->isChecked());
        document_.SetCheckBox(QStringLiteral("JellegNemSzerzodes"), rbNonContract->isChecked());
        // The long texts need extra arguments, so they skip write and repeat its bookmark test.
        for (const auto& [name, edit] : {std::pair{QStringLiteral("Munka"), Rich},
                                         std::pair{QStringLiteral("Anyag"), RichResource}})
            if (document_.HasBookmark(name))
                document_.SetFieldResult(name, edit->toPlainText().trimmed(), TypedPoints, true);
        // Only quantities go back, as the other two columns are locked and came from the template
        // itself. Row 0 writes Menny1, row 1 Menny2; a cell without an item writes an empty text.
        for (int r = 0; r < sgItems->rowCount(); ++r) {
            const QTableWidgetItem* quantity = sgItems->item(r, QuantityColumn);
            write(QStringLiteral("Menny%1").arg(r + 1), quantity ? quantity->text() : QString());
        }
        document_.SaveAs(path);
    }
    accept();
    PrfStd().OpenDocument(path);
    return path;
}

}  // namespace kova::worksheet
