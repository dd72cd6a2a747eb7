/*
 * Turns a stored text into two fields and a list of box numbers, and builds the text again from
 * them. Show fills the widgets and Value reads them back; the pickers write into the same widgets,
 * so no second copy has to be kept in step. An excluded box's number is kept in its item's text,
 * in front of the first "-", so that text is data and not just a label. The names beside the
 * numbers are for display, and Value ignores them.
 */
#include "app/settings/paramtree/ParamBoxPanel.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/window/TPrM.h"
#include "app/records/users/TUsersNames.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {

TSuperIO* Field(QWidget* parent, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->SetCaption(caption);
    field->SetCaptionEnabled(true);
    field->SetCaptionWidth(120);
    field->SetEditEnabled(true);
    field->SetEditWidth(60);
    field->SetValueType(u'i');
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(180);
    field->setFixedHeight(22);
    return field;
}

TXButton* Button(QWidget* parent, const QString& text)
{
    auto* button = new TXButton(parent);
    button->setText(text);
    return button;
}

// The number an excluded item begins with ("12-Beérkező levelek").
int ItemNumber(const QListWidgetItem* item)
{
    // Dashes within the name do no harm, and an item without a name, such as "12-", still gives
    // 12.
    return item->text().section(u'-', 0, 0).toInt();
}

} // namespace

TParamBoxPanel::TParamBoxPanel(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GroupBox5"));
    SioUserName = Field(this, QStringLiteral("Felhasználó:"));
    SioUserName->setObjectName(QStringLiteral("SioUserName"));
    BtnUser = Button(this, QStringLiteral("..."));
    SioPrmDoboz = Field(this, QStringLiteral("Doboz azonosító:"));
    SioPrmDoboz->setObjectName(QStringLiteral("SioPrmDoboz"));
    BtnDoboz = Button(this, QStringLiteral("..."));
    CbDobozok = new QListWidget(this);
    CbDobozok->setObjectName(QStringLiteral("CbDobozok"));
    BtnAdd = Button(this, QStringLiteral("+"));
    BtnRemove = Button(this, QStringLiteral("-"));
    BtnSave = Button(this, QStringLiteral("&Mentés"));
    NameObjects({{BtnUser, "BtnUser"}, {BtnDoboz, "BtnDoboz"}, {BtnAdd, "BtnAdd"}, {BtnRemove, "BtnRemove"},
                 {BtnSave, "BtnSave"}});
    auto* layout = new QGridLayout(this);
    layout->addWidget(SioUserName, 0, 0);
    layout->addWidget(BtnUser, 0, 1);
    layout->addWidget(SioPrmDoboz, 1, 0);
    layout->addWidget(BtnDoboz, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Kizárt dobozok:"), this), 2, 0);
    // Two rows high, so that "+" and "-" stand beside it, one in each row.
    layout->addWidget(CbDobozok, 3, 0, 2, 1);
    layout->addWidget(BtnAdd, 3, 1);
    layout->addWidget(BtnRemove, 4, 1);
    layout->addWidget(BtnSave, 5, 0);
    connect(BtnUser, &QPushButton::clicked, this, [this] { PickUser(); });
    connect(BtnDoboz, &QPushButton::clicked, this, [this] { PickBox(); });
    connect(BtnAdd, &QPushButton::clicked, this, [this] { AddBoxes(); });
    connect(BtnRemove, &QPushButton::clicked, this, [this] { RemoveTicked(); });
}

void TParamBoxPanel::Show(const QString& value)
{
    // "5;12;30;31" gives user 5, box 12 and the excluded 30 and 31. value() returns an empty
    // string past the end, so an empty text clears both fields.
    const QStringList parts = value.split(u';');
    const QString user = parts.value(0).trimmed();
    SioUserName->SetText(user);
    SioUserName->SetPostScript(user.isEmpty() ? QString() : UsersNames().GetLogonName(user.toInt()));
    const QString box = parts.value(1).trimmed();
    SioPrmDoboz->SetText(box);
    SioPrmDoboz->SetPostScript(box.isEmpty() ? QString() : BoxName(box.toInt()));
    CbDobozok->clear();
    // The first empty part ends the list: of "5;12;30;;31" only 30 is listed.
    for (qsizetype i = 2; i < parts.size() && !parts[i].trimmed().isEmpty(); ++i)
        AddExcluded(parts[i].trimmed().toInt(), BoxName(parts[i].trimmed().toInt()));
}

QString TParamBoxPanel::Value() const
{
    // Both parts are written even when empty, as Show tells them apart by position. Ticks in the
    // list play no part here.
    QStringList parts{SioUserName->Text().trimmed(), SioPrmDoboz->Text().trimmed()};
    for (int row = 0; row < CbDobozok->count(); ++row)
        parts << QString::number(ItemNumber(CbDobozok->item(row)));
    return parts.join(u';');
}

QString TParamBoxPanel::BoxName(int number) const
{
    schema::PROFEJ_Record record{};
    TTopFile* profej = ProcessFile ? ProcessFile() : nullptr;
    // Empty when there is no PROFEJ to ask or the number isn't found; the callers then show the
    // bare number.
    return profej && processes::FindProcess(profej, number, record) ? processes::ProcessName(record) : QString();
}

void TParamBoxPanel::AddExcluded(int number, const QString& name)
{
    // Compared by number alone, so box 30 chosen twice stays one item and keeps its tick.
    for (int row = 0; row < CbDobozok->count(); ++row)
        if (ItemNumber(CbDobozok->item(row)) == number)
            return;
    auto* item = new QListWidgetItem(QString::number(number) + u'-' + name, CbDobozok);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Without a check state Qt draws no check box, whatever the flags say.
    item->setCheckState(Qt::Unchecked);
}

void TParamBoxPanel::PickUser()
{
    int32_t id = -1;
    if (!SelectUserOrGroup(id) || id < 0)
        return;
    SioUserName->SetText(QString::number(id));
    SioUserName->SetPostScript(UsersNames().GetLogonName(id));
}

namespace {

// The boxes ticked in the process manager's box selection; false when it is
// left without "&Rendben".
bool ChooseBoxes(QWidget* owner, std::vector<int32_t>& boxes)
{
    std::unique_ptr<processes::TPrM> window = processes::TPrM::CreateSelectForm(owner, true, false);
    if (ShowModalScripted(window.get()) != mrOk)
        return false;
    // Read while the window still exists; when it is left otherwise, boxes stays as the caller
    // passed it.
    boxes = window->TickedBoxes();
    return true;
}

} // namespace

void TParamBoxPanel::PickBox()
{
    std::vector<int32_t> boxes;
    // Accepting with nothing ticked changes nothing; of several ticked boxes the first is taken.
    if (!ChooseBoxes(this, boxes) || boxes.empty())
        return;
    SioPrmDoboz->SetText(QString::number(boxes.front()));
    SioPrmDoboz->SetPostScript(BoxName(boxes.front()));
}

void TParamBoxPanel::AddBoxes()
{
    std::vector<int32_t> boxes;
    if (!ChooseBoxes(this, boxes))
        return;
    for (int32_t box : boxes)
        AddExcluded(box, BoxName(box));
}

void TParamBoxPanel::RemoveTicked()
{
    // From the last row up, since taking a row shifts those below it. takeItem hands the item over
    // to the caller, hence the delete.
    for (int row = CbDobozok->count() - 1; row >= 0; --row)
        if (CbDobozok->item(row)->checkState() == Qt::Checked)
            delete CbDobozok->takeItem(row);
}
