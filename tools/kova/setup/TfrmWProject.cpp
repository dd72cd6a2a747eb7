/*
 * Runs a four-page wizard that makes a project for a partner, with a set of areas offered from the
 * default area file. The constructor builds the pages and fills the contact list and the area
 * rows; page_ then decides what Back and Next do and when they are enabled. Area data lives in the
 * list rows themselves, written by ShowArea and read back by AreaOf. CreateProject writes the
 * project and the ticked areas in one transaction when Next is pressed on the third page. From
 * then on projectId_ is set and closing the wizard counts as accepting it.
 */
#include "tools/kova/setup/TfrmWProject.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/KovaUsers.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/setup/KovaAreaFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::setup {

namespace {

// All three sit on column 0 and hold what the visible texts cannot: two ids and the notes.
constexpr int TypeIDRole = Qt::UserRole;
constexpr int ResponsibleIDRole = Qt::UserRole + 1;
constexpr int NotesRole = Qt::UserRole + 2;
const QString CreatingText = QStringLiteral("Új projekt felvétele...");

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// No configured name or no such file gives an empty list; a file that cannot be read or parsed
// throws to the caller. Types and users are looked up area by area, so a vanished one costs its
// area that field and not the whole list.
std::vector<TDefaultAreaRecord> ReadDefaultAreas(common::TKovaCom& com)
{
    std::vector<TDefaultAreaRecord> areas;
    const QString fileName = DefaultAreaFileName(com.DM().Settings.AlapertelmezettTeruletek);
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return areas;
    const TAreaFile file = ReadAreaFile(LoadAreaFileBytes(fileName));
    for (const TAreaFileArea& saved : file.Areas) {
        TDefaultAreaRecord area;
        area.Name = saved.Name;
        area.TypeID = saved.AreaTypeID;
        // A type or user gone since the file was saved is none.
        if (area.TypeID > 0) {
            try {
                area.TypeName = com.Caches().Types.GetAreaTypeName(area.TypeID);
            } catch (const Exception&) {
                area.TypeID = -1;
            }
        } else {
            // Zero and negative ids all become -1, so 0 and -5 both mean no type to the code that
            // follows.
            area.TypeID = -1;
        }
        if (saved.Contact != -1) {
            try {
                // The name is asked for first: if the user is gone the call throws, the id line is
                // skipped and ResponsibleID keeps its initial value.
                area.ResponsibleName = com.Caches().Users.GetUserName(saved.Contact);
                area.ResponsibleID = saved.Contact;
            } catch (const Exception&) {
                area.ResponsibleName.clear();
            }
        }
        area.Notes = saved.Notes;
        areas.push_back(area);
    }
    return areas;
}

// The order matters. The pages create edName_, cbContact_ and lvAreas_, whose signals call
// UpdateButtons; that needs btnBack_ and btnNext_, so the combo and the list are filled after the
// buttons exist.
TfrmWProject::TfrmWProject(common::TKovaCom& com, const QString& partnerName, const QString& partnerCode,
                           int contactId, QWidget* parent)
    : QDialog(parent), com_(com), partnerName_(partnerName), partnerCode_(partnerCode)
{
    setObjectName(QStringLiteral("frmWProject"));
    setWindowTitle(QStringLiteral("Új projekt"));
    auto* header = new QLabel(QStringLiteral("Projekt felvétele az ügyfél adatai alapján."), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pgWizard"));
    // The order gives the page numbers used throughout: 0 intro, 1 project, 2 areas, 3 finish. The
    // stack takes ownership of the parentless pages.
    pages_->addWidget(IntroPage());
    pages_->addWidget(ProjectPage());
    pages_->addWidget(AreasPage());
    pages_->addWidget(FinishPage());

    btnBack_ = new QPushButton(QStringLiteral("< &Vissza"), this);
    btnBack_->setObjectName(QStringLiteral("btnBack"));
    // Push buttons in a dialog are auto-default unless told otherwise; switched off here so that
    // Enter stays with Next.
    btnBack_->setAutoDefault(false);
    btnNext_ = new QPushButton(QStringLiteral("&Tovább >"), this);
    btnNext_->setObjectName(QStringLiteral("btnNext"));
    helpers::SetButtonKey(btnNext_, QKeySequence(Qt::Key_F10));
    btnNext_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Kilépés"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(btnBack_, &QPushButton::clicked, this, &TfrmWProject::Back);
    connect(btnNext_, &QPushButton::clicked, this, &TfrmWProject::Next);
    connect(cancel, &QPushButton::clicked, this, &TfrmWProject::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnBack_);
    buttons->addWidget(btnNext_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    // The whole user record is the item's data, which ContactID reads back. A matching contact is
    // selected right after it is added: as the third entry it makes count() 3 and the index 2.
    // With -1 or an unlisted id the combo stays on its first entry.
    for (const auto& [name, user] : users) {
        cbContact_->addItem(name, user);
        if (contactId != -1 && user.value<data::TKovaUser>().ID == contactId)
            cbContact_->setCurrentIndex(cbContact_->count() - 1);
    }
    // ReadDefaultAreas returns its full list before the first AddArea, so an error in it leaves no
    // half-filled list.
    try {
        for (const TDefaultAreaRecord& area : ReadDefaultAreas(com_))
            AddArea(area);
    } catch (const Exception& error) {
        // A damaged file offers nothing; the wizard goes on without it.
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
    lvAreas_->setCurrentItem(lvAreas_->topLevelItem(0));
    resize(520, 400);
    helpers::LoadKovaPlacement(this);
    ShowPage(0);
}

TfrmWProject::~TfrmWProject()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

QWidget* TfrmWProject::IntroPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgIntro"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(WrappedLabel(
        QStringLiteral("A KOVA projektekbe és azokon belül területekbe rendezi az eseményeket. Az ügyfélhez "
                       "kapcsolt projekt területein rögzíthetők az ügyfélhez tartozó események."),
        page));
    layout->addWidget(WrappedLabel(
        QStringLiteral("Ha létre kívánja hozni a partnerhez kapcsolt projektet, nyomja meg a Tovább gombot. "
                       "Amennyiben a Kilépést választja, a kapcsolt projekt a későbbiekben is bármikor "
                       "létrehozható lesz. Ehhez indítsa el a Partnermenedzser \"KOVA-Projekt rögzítése az "
                       "ügyfélhez\" funkciót. Ha a menüpont inaktív, az ügyfélhez már tartozik kapcsolt projekt."),
        page));
    auto* partner = new QFormLayout;
    auto* code = new QLabel(partnerCode_, page);
    code->setObjectName(QStringLiteral("lbIntroCode"));
    auto* name = new QLabel(partnerName_, page);
    name->setObjectName(QStringLiteral("lbIntroName"));
    partner->addRow(QStringLiteral("Kód:"), code);
    partner->addRow(QStringLiteral("Név:"), name);
    layout->addLayout(partner);
    layout->addStretch();
    return page;
}

// The name starts as the partner's. The partner fields are for display: CreateProject passes
// partnerCode_ itself, not the text of the field.
QWidget* TfrmWProject::ProjectPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgProject"));
    edName_ = new QLineEdit(partnerName_, page);
    edName_->setObjectName(QStringLiteral("edName"));
    cbContact_ = new QComboBox(page);
    cbContact_->setObjectName(QStringLiteral("cbContact"));
    auto* partner = new QLineEdit(partnerCode_, page);
    partner->setObjectName(QStringLiteral("edPartner"));
    partner->setReadOnly(true);
    auto* partnerName = new QLabel(partnerName_, page);
    partnerName->setObjectName(QStringLiteral("lbPartnerName"));
    mmNotes_ = new QPlainTextEdit(page);
    mmNotes_->setObjectName(QStringLiteral("mmNotes"));
    connect(edName_, &QLineEdit::textChanged, this, &TfrmWProject::UpdateButtons);
    connect(cbContact_, &QComboBox::currentIndexChanged, this, &TfrmWProject::UpdateButtons);
    auto* partnerRow = new QHBoxLayout;
    partnerRow->addWidget(partner);
    partnerRow->addWidget(partnerName, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Név:"), edName_);
    form->addRow(QStringLiteral("&Kontakt:"), cbContact_);
    // A row of two widgets has no buddy of its own: the label leads to the code.
    auto* partnerLabel = new QLabel(QStringLiteral("P&artner:"), page);
    partnerLabel->setBuddy(partner);
    form->addRow(partnerLabel, partnerRow);
    form->addRow(QStringLiteral("&Leírás:"), mmNotes_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("  A létrehozandó projekt adatai:"), page));
    layout->addLayout(form);
    return page;
}

QWidget* TfrmWProject::AreasPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgAreas"));
    lvAreas_ = new QTreeWidget(page);
    lvAreas_->setObjectName(QStringLiteral("lvAreas"));
    lvAreas_->setRootIsDecorated(false);
    lvAreas_->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Típus"), QStringLiteral("Felelős")});
    auto* label = new QLabel(QStringLiteral("  &A projekthez létrehozandó területek:"), page);
    label->setBuddy(lvAreas_);
    auto button = [page](const char* name, const QString& caption, const QKeySequence& key) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter for the wizard's Next button, also when one of these has the focus.
        b->setAutoDefault(false);
        helpers::SetButtonKey(b, key);
        return b;
    };
    QPushButton* add = button("btnNewArea", QStringLiteral("Ú&j terület..."), QKeySequence(Qt::Key_F1));
    btnModifyArea_ = button("btnModifyArea", QStringLiteral("&Módosít..."), QKeySequence(Qt::Key_F2));
    btnDeleteArea_ = button("btnDeleteArea", QStringLiteral("Tö&röl"), QKeySequence(Qt::Key_Delete));
    connect(add, &QPushButton::clicked, this, &TfrmWProject::NewArea);
    connect(btnModifyArea_, &QPushButton::clicked, this, &TfrmWProject::ModifyArea);
    connect(btnDeleteArea_, &QPushButton::clicked, this, &TfrmWProject::DeleteArea);
    connect(lvAreas_, &QTreeWidget::currentItemChanged, this, &TfrmWProject::UpdateButtons);
    connect(lvAreas_, &QTreeWidget::itemDoubleClicked, this, &TfrmWProject::ModifyArea);
    // A double click on no row adds one.
    lvAreas_->viewport()->installEventFilter(this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, btnModifyArea_, btnDeleteArea_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(lvAreas_, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addLayout(row, 1);
    return page;
}

// The widgets start empty; CreateProject fills them just before it shows the page.
QWidget* TfrmWProject::FinishPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgFinish"));
    lbResult_ = WrappedLabel(QString(), page);
    lbResult_->setObjectName(QStringLiteral("lbResult"));
    lbCreated_ = new QListWidget(page);
    lbCreated_->setObjectName(QStringLiteral("lbCreated"));
    lbProjectName_ = new QLabel(page);
    lbProjectName_->setObjectName(QStringLiteral("lbProjectName"));
    lbContactName_ = new QLabel(page);
    lbContactName_->setObjectName(QStringLiteral("lbContactName"));
    lbPartnerName_ = new QLabel(page);
    lbPartnerName_->setObjectName(QStringLiteral("lbCustomer"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Projekt neve:"), lbProjectName_);
    form->addRow(QStringLiteral("Kontakt:"), lbContactName_);
    form->addRow(QStringLiteral("Kapcsolódó ügyfél:"), lbPartnerName_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lbResult_);
    layout->addWidget(lbCreated_, 1);
    layout->addLayout(form);
    return page;
}

// With no current entry the data is an invalid QVariant and a default-made TKovaUser answers
// instead. UpdateButtons reads -1 as no contact.
int TfrmWProject::ContactID() const
{
    return cbContact_->currentData().value<data::TKovaUser>().ID;
}

// page_ must be set before UpdateButtons, which reads it. Page changes go through here to keep the
// stack, the caption and the buttons in step.
void TfrmWProject::ShowPage(int page)
{
    page_ = page;
    pages_->setCurrentIndex(page);
    btnNext_->setText(page == 3 ? QStringLiteral("&Befejezés") : QStringLiteral("&Tovább >"));
    UpdateButtons();
}

// Back is off on the finish page, as the project is then in the database. Next is held back on
// page 1 alone, until there is a name and a contact; the later pages rely on both.
void TfrmWProject::UpdateButtons()
{
    btnBack_->setEnabled(page_ == 1 || page_ == 2);
    btnNext_->setEnabled(page_ != 1 || (!edName_->text().isEmpty() && ContactID() != -1));
    const bool row = lvAreas_->currentItem() != nullptr;
    btnModifyArea_->setEnabled(row);
    btnDeleteArea_->setEnabled(row);
}

void TfrmWProject::Back()
{
    if (page_ == 1 || page_ == 2)
        ShowPage(page_ - 1);
}

// Leaving page 2 is up to CreateProject: it calls ShowPage(3) when it has succeeded, and after an
// error the wizard stays on the areas for another try.
void TfrmWProject::Next()
{
    switch (page_) {
    case 0:
    case 1: ShowPage(page_ + 1); break;
    case 2: CreateProject(); break;
    default: accept(); break;
    }
}

// Escape and the window's close button end up here too, since QDialog sends both through the
// virtual reject().
void TfrmWProject::reject()
{
    // The project exists once made: no close may tell the caller otherwise.
    if (projectId_ != -1)
        accept();
    else
        QDialog::reject();
}

// The viewport gets the mouse events and itemAt takes viewport coordinates, so the event's
// position fits without mapping. Double clicks on a row pass on to the list.
bool TfrmWProject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvAreas_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        lvAreas_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr) {
        NewArea();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The inverse of ShowArea. A field added to the record has to go into both, or ModifyArea and
// CreateProject lose it.
TDefaultAreaRecord TfrmWProject::AreaOf(const QTreeWidgetItem* item)
{
    TDefaultAreaRecord area;
    area.Name = item->text(0);
    area.TypeID = item->data(0, TypeIDRole).toInt();
    area.TypeName = item->text(1);
    area.ResponsibleID = item->data(0, ResponsibleIDRole).toInt();
    area.ResponsibleName = item->text(2);
    area.Notes = item->data(0, NotesRole).toString();
    return area;
}

void TfrmWProject::ShowArea(QTreeWidgetItem* item, const TDefaultAreaRecord& area)
{
    item->setText(0, area.Name);
    item->setText(1, area.TypeName);
    item->setText(2, area.ResponsibleName);
    item->setData(0, TypeIDRole, area.TypeID);
    item->setData(0, ResponsibleIDRole, area.ResponsibleID);
    item->setData(0, NotesRole, area.Notes);
}

// The tick means that the area will be made. ShowArea does not touch it, so the tick is left to
// the callers.
void TfrmWProject::AddArea(const TDefaultAreaRecord& area)
{
    auto* item = new QTreeWidgetItem(lvAreas_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    ShowArea(item, area);
}

// The project's contact is proposed as the responsible user; page 1 cannot be left forward without
// one, so it is set by now.
void TfrmWProject::NewArea()
{
    TDefaultAreaRecord area;
    area.ResponsibleID = ContactID();
    if (!ExecuteNewWorkArea(com_, area))
        return;
    AddArea(area);
    lvAreas_->setCurrentItem(lvAreas_->topLevelItem(lvAreas_->topLevelItemCount() - 1));
}

// Edits a copy, so a cancelled dialog leaves the row alone. An accepted edit ticks the row again,
// even if it had been unticked.
void TfrmWProject::ModifyArea()
{
    QTreeWidgetItem* item = lvAreas_->currentItem();
    if (!item)
        return;
    TDefaultAreaRecord area = AreaOf(item);
    if (!EditWorkArea(com_, area))
        return;
    ShowArea(item, area);
    item->setCheckState(0, Qt::Checked);
}

// With no current row this deletes a null pointer, which does nothing. Otherwise the item's
// destructor takes it out of the tree; there is no database record to remove yet.
void TfrmWProject::DeleteArea()
{
    delete lvAreas_->currentItem();
    UpdateButtons();
}

// The id stays in a local until the commit. A failed insert undoes the project and the areas
// before it, and the pages keep their entries.
void TfrmWProject::CreateProject()
{
    QStringList created;
    int projectId = -1;
    try {
        helpers::TKovaWorking working(CreatingText);
        data::TKovaDM& dm = com_.DM();
        data::TKovaProjects projects(dm);
        dm.StartTransaction();
        try {
            projectId = projects.InsertProject(edName_->text(), ContactID(), mmNotes_->toPlainText(), partnerCode_);
            for (int i = 0; i < lvAreas_->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = lvAreas_->topLevelItem(i);
                // An unticked row is skipped but stays in the list: of three rows with the second
                // unticked, two areas are made and two lines shown.
                if (item->checkState(0) != Qt::Checked)
                    continue;
                const TDefaultAreaRecord area = AreaOf(item);
                projects.InsertArea(projectId, area.Name, area.Notes, data::NoDate(), area.TypeID, area.ResponsibleID);
                // Both names go in with one arg() call, so a "%2" inside an area's name is not
                // replaced by the responsible user's name.
                created << QStringLiteral("- %1 (%2)").arg(area.Name, area.ResponsibleName);
            }
            dm.Commit();
        } catch (...) {
            // The rollback is asked for only while a transaction is still open. The handler
            // catches exceptions of every type, and the rethrow passes them to the outer one,
            // which shows those derived from Exception.
            if (dm.InTransaction())
                dm.Rollback();
            throw;
        }
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    // Set once the commit has succeeded; reject() takes this as the sign that the project exists.
    projectId_ = projectId;
    lbCreated_->clear();
    lbCreated_->addItems(created);
    // With no areas the empty list is hidden, and the text says that events cannot be recorded
    // until some are added.
    lbCreated_->setVisible(!created.isEmpty());
    lbResult_->setText(
        created.isEmpty()
            ? QStringLiteral("A projekt sikeresen létrejött. Területek nélkül azonban nincs lehetőség a projekthez "
                             "(ügyfélhez) kapcsolódó események rögzítésére. A későbbiekben területeket a Borvika "
                             "Eseménymenedzser ablakában tud felvenni a projekthez.")
            : QStringLiteral("A projekt sikeresen létrejött, az alábbi területekkel:"));
    lbProjectName_->setText(edName_->text());
    lbContactName_->setText(cbContact_->currentText());
    lbPartnerName_->setText(partnerName_);
    ShowPage(3);
}

// True exactly when the project was made: accept() is reached from the finish page or from
// reject() with projectId_ set, and both follow a commit.
bool ExecuteProjectWizard(common::TKovaCom& com, const QString& partnerName, const QString& partnerCode,
                          int contactId)
{
    TfrmWProject wizard(com, partnerName, partnerCode, contactId, com.FormOwner());
    return ShowModalScripted(&wizard) == QDialog::Accepted;
}

}  // namespace kova::setup
