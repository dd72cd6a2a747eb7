/*
 * Shows one document item of the process manager and writes it back after editing. Friss fills the
 * fields from the item's block, and FormShow then opens or closes them by the rights on the
 * selected box. BtnRendben1 goes through Guarded to SaveItem, which runs the checks, has WriteItem
 * put the fields into the block and store the record, and ends in Friss again, so the window shows
 * the stored item. The block is edited in place through the host's pointer, which is why SaveItem
 * keeps a copy to go back to.
 */
#include "app/processes/window/TDokuProp.h"

#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemRowTexts.h"
#include "app/processes/rules/ItemSave.h"
#include "app/processes/rules/ItemStatuses.h"
#include "app/processes/window/PrmFields.h"
#include "app/processes/window/TItemEventsPage.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/DateHelpers.h"
#include "base/params/ParamTable.h"
#include "base/tables/TTopMan.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <cstring>

namespace processes {
namespace {

// The first byte of a field is the length of the text that follows it. The length is cut to the N
// - 1 bytes that exist: in a field of 81 bytes, a stored length of 200 reads 80 bytes and not past
// the end.
template <size_t N>
QString DocumentText(const uint8_t (&field)[N])
{
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(field) + 1, std::min<int>(field[0], int(N) - 1)));
}

// The text is cut after its conversion to the code page, because the limit counts stored bytes. N
// may be at most 256, or the length would not fit into the first byte.
template <size_t N>
void SetDocumentText(uint8_t (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(int(N) - 1);
    // Clearing the whole field keeps the tail of a longer earlier text out of the record when a
    // shorter one replaces it.
    std::memset(field, 0, N);
    field[0] = uint8_t(bytes.size());
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

// The subject texts of the parameter file "PRMMEGJ"; none without it.
QStringList SubjectLines()
{
    QFile file(ParamFileName(PrgIni().DataDir, QStringLiteral("PRMMEGJ")));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Splitting at the line feed leaves a carriage return on lines with Windows line ends;
    // trimmed() takes it off, and a line with nothing else gives no entry.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines << FromCp1250(line.trimmed());
    return lines;
}

} // namespace

TDokuProp::TDokuProp(QWidget* parent, TPrmHost& host)
    : TItemPropWindow(parent, host, QStringLiteral("DokuProp"), QStringLiteral("Dokumentum tulajdonságok"))
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabAlapadatok"));
    kitol = PrmField(page, "kitol", QStringLiteral("Kitől:"), u's', 80);
    kitol->SetDropDownEnabled(true);
    kinek = PrmField(page, "kinek", QStringLiteral("Kinek:"), u's', 80);
    kinek->SetDropDownEnabled(true);
    tema = PrmField(page, "tema", QStringLiteral("Téma:"), u's', 80);
    tema->SetItems(SubjectLines());
    tema->SetDropDownEnabled(true);
    filenev = PrmField(page, "filenev", QStringLiteral("Állomány helye:"), u's', 255);
    filenev->SetDropDownEnabled(true);
    beerk = PrmField(page, "beerk", QStringLiteral("Beérkezés:"), u'y', 0);
    iktato = PrmField(page, "iktato", QStringLiteral("Iktatószám:"), u's', 0);
    iktato->setEnabled(false);
    telj = PrmField(page, "telj", QStringLiteral("Telj. határidő:"), u'y', 0);
    telj->SetDateCenturyEnabled(true);
    telj->SetDateYearEnabled(true);
    RgTipus = new QGroupBox(QStringLiteral("Típus"), page);
    RgTipus->setObjectName(QStringLiteral("RgTipus"));
    RgTipusButtons = new QButtonGroup(RgTipus);
    auto* kinds = new QHBoxLayout(RgTipus);
    const QStringList texts = DocumentTypeTexts();
    // The button's id is its index in the texts and is stored as the item's doktipus, so
    // reordering the texts would change the meaning of stored items.
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], RgTipus);
        button->setObjectName(QStringLiteral("RgTipus%1").arg(i));
        RgTipusButtons->addButton(button, i);
        kinds->addWidget(button);
    }
    auto* form = new QFormLayout(page);
    for (QWidget* field : std::initializer_list<QWidget*>{kitol, kinek, tema, filenev, beerk, iktato, telj})
        form->addRow(field);
    // stat and FhStat come from the base class; adding them to the form makes them children of
    // this page.
    form->addRow(QStringLiteral("Státusz:"), stat);
    form->addRow(QStringLiteral("Felh. státusz:"), FhStat);
    form->addRow(RgTipus);

    BtnUj1 = new TXButton(TabHivatkozasok);
    BtnUj1->setObjectName(QStringLiteral("BtnUj1"));
    BtnUj1->setText(QStringLiteral("&Uj"));
    AddPages(page, QStringLiteral("&Alapadatok"),
             {{TabHivatkozasok, QStringLiteral("Hivatkozások")},
              {static_cast<QWidget*>(TabEsemenyek), QStringLiteral("&Események")}},
             BtnUj1);

    kitol->OnDropDownClick = [this](TCustomSuperIO*) {
        kitolKinekDropDownClick(kitol);
        return true;
    };
    kinek->OnDropDownClick = [this](TCustomSuperIO*) {
        kitolKinekDropDownClick(kinek);
        return true;
    };
    filenev->OnDropDownClick = [this](TCustomSuperIO*) {
        filenevDropDownClick();
        return true;
    };
    // Shown modally (a new item, "Tulajdonságok") the window closes once the
    // item is stored; beside the lists it stays.
    connect(BtnRendben1, &QPushButton::clicked, this, [this] {
        // A failed save makes Guarded return false, so even a modal window stays open with the
        // typed values.
        if (Guarded([this] { SaveItem(); }) && isModal())
            accept();
    });
    resize(560, 420);
}

TDokuProp::~TDokuProp() = default;

void TDokuProp::FormShow()
{
    // The loop must come first, since it would enable iktato and stat again. It takes direct
    // children only; the radio buttons follow their group box.
    const bool allowed = EditAllowed();
    for (QWidget* control : TabAlapadatok->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(allowed);
    iktato->setEnabled(false);
    stat->setEnabled(false);
    Memo->setReadOnly(!allowed);
    shownFile_ = filenev->Text();
}

void TDokuProp::Friss(TItemBlock& block)
{
    // The cast below is valid only for a document item; for another kind the window keeps what it
    // shows.
    if (block.Kind() != vouchers::kDocumentItem)
        return;
    const auto& document = *reinterpret_cast<const vouchers::TDocumentItem*>(block.item.bytes.data());
    FrissShared(block);
    kitol->SetText(DocumentText(document.kitol));
    kinek->SetText(DocumentText(document.kinek));
    tema->SetText(DocumentText(document.tema));
    filenev->SetText(DocumentText(document.filenev));
    beerk->SetDate3(Date3{document.head.datum[0], document.head.datum[1], document.head.datum[2]});
    // A zero teljdat means no deadline and is shown as an empty field, not as the date that zero
    // would convert to.
    if (document.head.teljdat != 0)
        telj->SetAsDateTime(document.head.teljdat);
    else
        telj->SetEmptyValue();
    if (QAbstractButton* kind = RgTipusButtons->button(document.doktipus))
        kind->setChecked(true);
    TRowTextSources sources{&host_.Data().bProTet2(), &host_.Data().bProFej(), host_.Tables().Prolog(),
                            host_.UserStatusNames(), ExcludedBoxLines(), host_.UserNumber()};
    // The row is filled from the same block as the window, so the list does not lag behind after a
    // save.
    FillItemRow(block, host_.CurrentList(), sources);
    // The selection may have moved to a box of other rights while shown.
    FormShow();
}

void TDokuProp::SaveItem()
{
    TItemBlock* block = host_.SelectedBlock();
    if (block == nullptr)
        return;
    schema::PROFEJ_Record box{};
    // The file name is checked against the box's record, so without a selected box this check is
    // left out. Both checks come before the block is changed; if one throws, there is nothing to
    // restore.
    if (host_.SelectedBox(box))
        CheckVersionedFile(box, filenev->Text().trimmed());
    CheckDocumentKind(*block);
    // The copy has two uses: it restores the row when the write fails, and after a good one it
    // still holds the old file name and position for AfterSave.
    const TItemBlock before = *block;
    try {
        WriteItem(*block);
    } catch (...) {
        // Nothing was written: the row keeps the item as it is stored.
        *block = before;
        throw;
    }
    // A new item had no file before: the one it files is marked.
    AfterSave(before.position == 0
                  ? QString()
                  : DocumentText(reinterpret_cast<const vouchers::TDocumentItem*>(before.item.bytes.data())->filenev),
              filenev->Text().trimmed());
    // Refilling also runs FormShow, which makes the name just saved the new shownFile_.
    Friss(*block);
}

void TDokuProp::WriteItem(TItemBlock& block)
{
    auto& document = *reinterpret_cast<vouchers::TDocumentItem*>(block.item.bytes.data());
    SetDocumentText(document.kitol, kitol->Text().trimmed());
    SetDocumentText(document.kinek, kinek->Text().trimmed());
    SetDocumentText(document.tema, tema->Text().trimmed());
    SetDocumentText(document.filenev, filenev->Text().trimmed());
    const Date3 arrival = beerk->GetDate3();
    // The three bytes are stored in the order in which Friss reads them back into a Date3.
    std::memcpy(document.head.datum, &arrival, sizeof document.head.datum);
    StoreShared(block);
    // A month of 0 marks an empty date field; it is stored as 0, which Friss turns back into an
    // empty field.
    document.head.teljdat = telj->GetDate().Month == 0 ? 0 : telj->GetAsDateTime();
    // checkedId() is -1 when no button is checked; the item then keeps its type.
    if (RgTipusButtons->checkedId() >= 0)
        document.doktipus = uint8_t(RgTipusButtons->checkedId());
    TPrMD& data = host_.Data();
    SaveItemRecord(&data.bProFej(), &data.bProTet(), host_.Tables().Prolog(), block, host_.UserNumber());
}

void TDokuProp::kitolKinekDropDownClick(TSuperIO* field)
{
    schema::PROFEJ_Record box{};
    host_.SelectedBox(box);
    // Incoming documents come from partners to persons of the firm,
    // outgoing ones the other way.
    const bool partner = (field == kitol) == (box.tipus == 0);
    QString name;
    bool chosen = false;
    if (partner) {
        TPrmPartnerChoice choice;
        chosen = host_.PickPartner(this, choice);
        name = choice.name;
    } else {
        chosen = host_.PickEmployee(this, name);
    }
    // Called after a cancelled choice too, since the pick list has been open either way.
    Front();
    if (chosen)
        field->SetText(name.trimmed());
}

void TDokuProp::filenevDropDownClick()
{
    // The present name is handed over as the starting value and goes back into the field only
    // after a completed pick.
    QString name = filenev->Text();
    const bool picked = PickFile(name);
    Front();
    if (picked)
        filenev->SetText(name);
}

} // namespace processes
