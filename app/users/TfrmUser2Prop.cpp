/*
 * Builds the two-page properties dialog and moves one USERSNAM record between its fixed-size
 * fields and the edit controls. ShowUser fills both pages, and ReadUser writes back only the data
 * page, so the memberships are for viewing. The lengths given in the constructor serve as display
 * width and typing limit, and GetField holds them against the record's arrays. SetEditable has to
 * run before the window is shown, because showEvent picks the first field to activate by what is
 * enabled then.
 */
#include "app/users/TfrmUser2Prop.h"

#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/users/TBorvikaDM.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TTopUsersNam.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Room for length digits in the field's font, with its frame and cursor.
int EditWidthFor(const TSuperIO* io, int length)
{
    // With digits 7 pixels wide, a length of 10 gives 10 * 7 + 12 = 82. Wider letters can need
    // more room; the typing limit is set separately by SetMaxLength.
    return io->fontMetrics().horizontalAdvance(QString(length, u'0')) + 12;
}

// One length drives both the width and the typing limit. For a text field it must equal the size
// of the record's array, which GetField asserts.
TSuperIO* Field(QWidget* page, QVBoxLayout* layout, const char* name, const char* caption, int length)
{
    auto* io = new TSuperIO(page);
    io->setObjectName(QString::fromLatin1(name));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetCaption(QString::fromUtf8(caption));
    io->SetCaptionWidth(90);
    io->SetEditWidth(EditWidthFor(io, length));
    io->SetMaxLength(length);
    io->setFixedHeight(22);
    layout->addWidget(io);
    return io;
}

// N comes from the array itself, so the whole field is converted and needs no closing zero. Blanks
// at both ends are dropped.
template <size_t N>
void SetField(TSuperIO* io, const char (&field)[N])
{
    io->SetText(FromCp1250(QByteArrayView(field, N)).trimmed());
}

// The control's limit must match the array: sioLogonName is made with 20, so record.nev has to
// hold 20 characters. Q_ASSERT checks this in debug builds only, so change both sides together.
template <size_t N>
void GetField(const TSuperIO* io, char (&field)[N])
{
    Q_ASSERT(io->MaxLength() == int(N));
    io->GetAsField(field);
}

} // namespace

TfrmUser2Prop::TfrmUser2Prop(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUser2Prop"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages);

    auto* data = new QWidget(Pages);
    auto* fields = new QVBoxLayout(data);
    sioID = Field(data, fields, "sioID", "Azonosító:", 10);
    sioID->SetValueType(u'l');
    sioLogonName = Field(data, fields, "sioLogonName", "Rövid név:", 20);
    sioLongName = Field(data, fields, "sioLongName", "Hosszú név:", 40);
    sioTitle = Field(data, fields, "sioTitle", "Titulus:", 40);
    sioProfile = Field(data, fields, "sioProfile", "Profil:", 40);
    sioEmail = Field(data, fields, "sioEmail", "E-mail cím:", 40);
    sioPhone = Field(data, fields, "sioPhone", "Telefon:", 20);
    sioNotes = Field(data, fields, "sioNotes", "Megjegyzés:", 40);
    sioOut = Field(data, fields, "sioOut", "Irodán kívűl:", 10);
    sioOut->SetValueType(u'y');
    sioOut->SetDateYearEnabled(true);
    sioOut->SetDateCenturyEnabled(true);
    sioOut->SetEditWidth(EditWidthFor(sioOut, 10));  // the date with its century
    sioOut->SetPostScriptEnabled(true);
    sioOut->SetPostScriptWidth(30);
    sioOut->SetPostScript(QStringLiteral("-ig"));
    cbEnabled = new QCheckBox(QStringLiteral("Engedélyezett:"), data);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    // Right to left puts the caption before the box, in line with the captions of the fields
    // above.
    cbEnabled->setLayoutDirection(Qt::RightToLeft);
    fields->addWidget(cbEnabled, 0, Qt::AlignLeft);
    fields->addStretch();
    Pages->addTab(data, QStringLiteral("Adatok"));

    auto* groups = new QWidget(Pages);
    auto* groupsLayout = new QVBoxLayout(groups);
    GroupListView = new QTreeWidget(groups);
    GroupListView->setObjectName(QStringLiteral("GroupListView"));
    GroupListView->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Azonosító")});
    GroupListView->setRootIsDecorated(false);
    GroupListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    groupsLayout->addWidget(GroupListView);
    Pages->addTab(groups, QStringLiteral("Csoport tagságok"));

    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    BtnRendben->ModalResult = mrOk;
    BtnPardon->ModalResult = mrCancel;
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
}

// Every control filled here has its counterpart in ReadUser; a field added to one belongs in the
// other too, or an edit of it is not kept.
void TfrmUser2Prop::ShowUser(const schema::USERSNAM_Record& record)
{
    sioID->SetAsLongint(record.id);
    SetField(sioLogonName, record.nev);
    SetField(sioLongName, record.hosszunev);
    SetField(sioTitle, record.beosztas);
    SetField(sioProfile, record.profil);
    SetField(sioEmail, record.email);
    SetField(sioPhone, record.telefon);
    SetField(sioNotes, record.megjegyz);
    int64_t fileTime = 0;
    // The time is held as raw bytes in the record, so it is copied and not cast; ReadUser copies
    // the same eight bytes back.
    std::memcpy(&fileTime, record.tavol, sizeof fileTime);
    sioOut->SetAsDateTime(OutOfOfficeDate(fileTime));
    // Only 1 counts as enabled. Another value shows unticked, and ReadUser then writes it as 0.
    cbEnabled->setChecked(record.aktiv == 1);
    FillMemberships(record);
}

void TfrmUser2Prop::FillMemberships(const schema::USERSNAM_Record& record)
{
    // The same window can show one record after another, so the rows of the previous one go first.
    GroupListView->clear();
    // Without the users or links files the page stays empty; the data page still works.
    try {
        AddMemberships(record);
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

// The list runs in opposite directions by kind. A group shows its members, found by testing each
// known name; another entry shows the groups it belongs to. If group 5 holds 7 and 9, its page
// lists 7 and 9, while the page of user 7 lists 5.
void TfrmUser2Prop::AddMemberships(const schema::USERSNAM_Record& record)
{
    const auto add = [this](int32_t id, int image) {
        auto* item = new QTreeWidgetItem(GroupListView);
        item->setIcon(0, BorvikaDM().Image(image));
        item->setText(0, UsersNames().GetLogonName(id));
        item->setText(1, QString::number(id));
    };
    TUserRights& rights = UserRights();
    const int view = TUserRights::DefaultView;
    if (record.tipus == TUsersNames::KindGroup) {
        TUsersNames& names = UsersNames();
        for (int i = 0; i < names.Count(); ++i)
            if (rights.IsMember(view, record.id, names.IdAt(i)))
                add(names.IdAt(i), TBorvikaDM::UserImage);
        return;
    }
    for (int32_t group : rights.GetParents(view, record.id))
        add(group, TBorvikaDM::GroupImage);
}

// Changes only what the window shows, so pass the record that ShowUser was given; an empty one
// would lose the rest of its contents.
void TfrmUser2Prop::ReadUser(schema::USERSNAM_Record& record) const
{
    record.id = sioID->GetAsLongint();
    GetField(sioLogonName, record.nev);
    GetField(sioLongName, record.hosszunev);
    GetField(sioTitle, record.beosztas);
    GetField(sioProfile, record.profil);
    GetField(sioEmail, record.email);
    GetField(sioPhone, record.telefon);
    GetField(sioNotes, record.megjegyz);
    record.aktiv = cbEnabled->isChecked() ? 1 : 0;
    const int64_t fileTime = OutOfOfficeFileTime(sioOut->GetAsDateTime());
    std::memcpy(record.tavol, &fileTime, sizeof fileTime);
}

void TfrmUser2Prop::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The page is switched before a field is activated, since a control on a hidden page can't
    // take the focus.
    Pages->setCurrentIndex(0);
    // The id comes first when it may be typed, otherwise the logon name. With both disabled, as in
    // a read-only window, the focus goes to BtnPardon.
    for (TSuperIO* io : {sioID, sioLogonName}) {
        if (io->isEnabled()) {
            io->Activate();
            return;
        }
    }
    BtnPardon->setFocus();
}

void TfrmUser2Prop::SetEditable(bool editable, bool idEditable)
{
    for (TSuperIO* io : {sioLogonName, sioLongName, sioTitle, sioProfile, sioEmail, sioPhone, sioNotes, sioOut})
        io->setEnabled(editable);
    // The id needs both flags: SetEditable(true, false) opens the other fields and keeps the id
    // locked.
    sioID->setEnabled(editable && idEditable);
    cbEnabled->setEnabled(editable);
    BtnRendben->setVisible(editable);
}
