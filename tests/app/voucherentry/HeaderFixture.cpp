/*
 * Drives the voucher header window through its own buttons and fields, and reads or plants records
 * directly in the tables behind it. The window helpers go through PrepareWindow and leave the
 * window in form_, so a test can go on working with it. The record helpers reach a stored voucher
 * by the first 12 bytes of its header, which serve as the key on index 0. A voucher therefore has
 * to be stored before it can be opened, reread or changed.
 */
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/voucherentry/TFkv32Tet.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <cstring>

namespace entrytest {

namespace op = engine::op;

namespace {

void PrepareWindow(TBizfejForm* form)
{
    // The parameter set and the caller flag are filled before show, so they are in place for
    // whatever the window reads as it opens.
    GiveTypedParamSet(form);
    form->ParamSet.deviza = 2;
    form->OpenedByCaller = true;
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
}

} // namespace

TBizfejForm* HeaderTest::NewHeader(int type)
{
    auto* form = new TBizfejForm;
    form_ = form;
    PrepareWindow(form);
    form->ChosenType = uint8_t(type);
    form->BtnUj->click();
    return form;
}

TBizfejForm* HeaderTest::OpenStored(const THeaderStored& header)
{
    return OpenStored(header, new TBizfejForm);
}

TBizfejForm* HeaderTest::OpenStored(const THeaderStored& header, TBizfejForm* form)
{
    form_ = form;
    PrepareWindow(form);
    form->ChosenType = header.btip;
    uint8_t key[255] = {};
    // The record must begin with its key fields in key order, since raw bytes are copied. The rest
    // of the buffer stays zero.
    std::memcpy(key, &header, 12);
    THeaderStored found{};
    EXPECT_TRUE(man().Bizfej()->btrv(op::kGetEqual, &found, 0, key));
    // Has to follow the read directly: the position is that of the record the table fetched last.
    man().Bizfej()->GetPosition(form->CurrentPosition);
    form->Visszaolvas();
    form->form_out(0);
    return form;
}

bool HeaderTest::Leave(QWidget* field, const QString& text, QWidget* next)
{
    // A disabled widget cannot take focus in Qt, so both are enabled first. The result says
    // nothing about whether the window itself had them enabled.
    field->setEnabled(true);
    next->setEnabled(true);
    // Focus moves only in the active window (a list may just have closed).
    field->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(field->window()));
    field->setFocus(Qt::TabFocusReason);
    // A null QString keeps the present text, while an empty one clears the field.
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && !text.isNull())
        edit->setText(text);
    next->setFocus(Qt::TabFocusReason);
    // Pending events run before the check, so a field that takes the focus back through a queued
    // event also counts as a refusal.
    QApplication::processEvents();
    return QApplication::focusWidget() == next;
}

THeaderStored HeaderTest::SaveVoucher(int type, const QString& number, const char* partner)
{
    QPointer<TBizfejForm> form = NewHeader(type);
    form->bszam->setText(number);
    form->ugyf->setText(QString::fromLatin1(partner));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    form->BtnUj->click();
    EXPECT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    QApplication::processEvents();
    // The QPointer turns null if the window was already destroyed while events ran, and deleting
    // null does nothing.
    delete form.data();
    THeaderStored stored{};
    EXPECT_TRUE(Stored(type, number.toLatin1().constData(), stored)) << Boxes();
    return stored;
}

bool HeaderTest::StartStorno(const THeaderStored& reversed, const QString& number)
{
    TBizfejForm* form = NewHeader(9);
    form->bszam->setText(number);
    form->ugyf->setText(FieldText(reversed.ugyf));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    // The type number serves directly as list index, so type 1 picks the second entry.
    form->htip->setCurrentIndex(reversed.btip);
    form->hszam->setText(FieldText(reversed.bszam));
    // The century is fixed: a date text beginning with 24 becomes 2024.
    form->hdatEvHoNap->setText(TPrfStdDates::Datum3ToStr(
        Date3{reversed.bdatum[0], reversed.bdatum[1], reversed.bdatum[2]}).prepend(QStringLiteral("20")));
    form->BtnUj->click();
    return form->ItemWindow()->isVisible();
}

THeaderStored HeaderTest::Reread(const THeaderStored& header)
{
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    THeaderStored found{};
    EXPECT_TRUE(man().Bizfej()->btrv(op::kGetEqual, &found, 0, key));
    return found;
}

// Clones the demo customer, so fields not set here keep that customer's values. A failed ASSERT
// leaves only this helper, and the calling test runs on.
void HeaderTest::PutPartner(const char* code, const char* name, uint8_t kinds)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, kCustomer, 6);
    ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &partner, 0, key));
    SetFieldText(partner.kod, QString::fromUtf8(code));
    SetFieldText(partner.nev, QString::fromUtf8(name));
    partner.kapcs = kinds;
    ASSERT_TRUE(man().Ugyfel()->btrv(op::kInsert, &partner, 0, key));
}

void HeaderTest::PutSite(const char* partner, uint8_t number, const char* name)
{
    schema::TELEPH_Record site{};
    SetFieldText(site.kod, QString::fromUtf8(partner));
    site.telepsor = number;
    SetFieldText(site.nev, QString::fromUtf8(name));
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Teleph()->btrv(op::kInsert, &site, 0, key));
}

void HeaderTest::SetForeignId(const THeaderStored& header, const char* identifier)
{
    ChangeStored(header, [identifier](THeaderStored& h) { vouchers::SetText(h.LBszam, identifier); });
}

// The change must leave the first 12 bytes alone, because the row keys are built from the header
// after the change.
void HeaderTest::ChangeStored(const THeaderStored& header, const std::function<void(THeaderStored&)>& change,
                              bool rows)
{
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    THeaderStored stored{};
    ASSERT_TRUE(man().Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
    change(stored);
    // Overwrites the record fetched last, so the callback must not move this table to another one.
    ASSERT_TRUE(man().Bizfej()->btrv(op::kUpdate, &stored, 0, key));
    if (!rows)
        return;
    // Row numbers run from 1 without gaps: with tetdb 3, key byte 12 takes 1, 2 and 3, and a
    // missing row ends the helper with a failure.
    for (int line = 1; line <= stored.tetdb; ++line) {
        uint8_t rowKey[255] = {};
        std::memcpy(rowKey, &stored, 12);
        rowKey[12] = uint8_t(line);
        schema::BIZTET_Record row{};
        ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, rowKey));
        row.stat = stored.stat;
        row.etip = stored.etip;
        ASSERT_TRUE(man().Biztet()->btrv(op::kUpdate, &row, 0, rowKey));
    }
}

} // namespace entrytest
