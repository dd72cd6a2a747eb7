/*
 * Builds what the list tests stand on: a test installation with its description files, a partner
 * file with predictable contents, and a form holding a list over that file. SetUp prepares the
 * installation, a test then fills the partners and calls MakeForm, and PressKey drives the grid of
 * the list made there. MakeForm may be called again within a test to start over with a new form on
 * the same stored data. TearDown takes everything down in the reverse direction, users before what
 * they use.
 */
#include "tests/base/lists/kit/ListFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QTest>

#include <cstring>

// Partner 7 is "000007" and partner 1 000 000 is "A00000", which sorts after "999999" because
// letters follow digits. The code keeps six characters up to 1 099 999.
QByteArray PartnerCode(int i)
{
    // Six characters in code order past 999 999 too.
    if (i >= 1000000)
        return 'A' + QByteArray::number(i - 1000000).rightJustified(5, '0');
    return QByteArray::number(i).rightJustified(6, '0');
}

// Names run against the codes, so the two keys give opposite orders: of 30 partners the first is
// N000030 and the last N000001. Count must be the number the file was filled with.
QByteArray PartnerName(int i, int count)
{
    return 'N' + QByteArray::number(count + 1 - i).rightJustified(6, '0');
}

// Returns a reference so that a suite can store its own installation here. While it is set, SetUp
// builds none, and TearDown leaves the shared one alone because it resets just installation_.
TTestInstallation*& ListTest::SharedInstallation()
{
    static TTestInstallation* shared = nullptr;
    return shared;
}

void ListTest::SetUp()
{
    TestApplication();
    if (SharedInstallation() == nullptr) {
        installation_ = std::make_unique<TTestInstallation>();
        InstallDictionary(*installation_);
        WriteStandardFiles(*installation_);
    }
    boxes_ = std::make_unique<TMessageBoxAnswerer>();
}

void ListTest::TearDown()
{
    // Answers whose window never opened are still waiting on the application object; left there,
    // they could fire during the next test.
    for (QTimer* timer :
         qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly))
        delete timer;
    // The list holds a plain pointer to the file, so the widgets go first, then the file, and the
    // installation with the files on disk last.
    owner_.reset();
    file_.reset();
    boxes_.reset();
    installation_.reset();
}

void FillPartners(const TTestInstallation& installation, int count)
{
    CreateRecordFile(installation.CompanyDir(), QStringLiteral("UGYFEL07.BDT"));
    TTopFile file(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    ASSERT_TRUE(BeginTransaction());
    for (int i = 1; i <= count; ++i) {
        Partner p;
        // Text fields are padded with spaces. The numbers have to be written explicitly below, or
        // they would hold space bytes.
        std::memset(&p, ' ', sizeof p);
        std::memcpy(p.kod, PartnerCode(i).constData(), 6);
        const QByteArray name = PartnerName(i, count);
        std::memcpy(p.nev, name.constData(), static_cast<size_t>(name.size()));
        // The first balance tells the records apart: partner 7 has 7000, and the other eleven
        // months are zero.
        p.egyenleg[0] = i * 1000.0;
        for (int m = 1; m < 12; ++m)
            p.egyenleg[m] = 0;
        p.hlimit = static_cast<uint16_t>(i % 1000);
        uint8_t key[255] = {};
        file.DataLen = sizeof p;
        ASSERT_TRUE(file.btrv(2, &p, 0, key));
    }
    ASSERT_TRUE(EndTransaction());
}

void WriteRecLeir(const TTestInstallation& installation, const QString& listName,
                  const std::vector<TColumnSpec>& columns)
{
    WriteRecLeir(installation.ProgramDir(), listName, columns);
}

void WriteRecLeir(const QString& folder, const QString& listName, const std::vector<TColumnSpec>& columns)
{
    // The probe finds out quietly whether the description file can be opened; if not, it is
    // created. A file already there is kept, so several lists can be described by repeated calls.
    TTopFile probe;
    probe.ErrorMsg = false;
    probe.Date = false;
    probe.PrepareOpen(folder, QStringLiteral("RECLEIRO.DAT"), 0, QStringLiteral("RECLEIRO.DAT"));
    if (probe.Status != 0)
        CreateRecordFile(folder, QStringLiteral("RECLEIRO.DAT"));
    probe.Close();
    TTopFile file;
    file.Date = false;
    file.PrepareOpen(folder, QStringLiteral("RECLEIRO.DAT"), 0, QStringLiteral("RECLEIRO.DAT"));
    for (const TColumnSpec& spec : columns) {
        uint8_t record[62] = {};
        // Converted before padding because the field is counted in bytes: "Ügyfél" takes 6 in this
        // code page but 8 in UTF-8. A name over 20 bytes is cut by the copy.
        const QByteArray name = ToCp1250(listName).leftJustified(20, ' ');
        std::memcpy(record, name.constData(), 20);
        record[20] = static_cast<uint8_t>(spec.Number);
        // A length byte and at most 20 characters, so the caption ends before byte 42 and the
        // bytes up to 52 stay zero.
        const QByteArray caption = ToCp1250(spec.Caption).left(20);
        record[21] = static_cast<uint8_t>(caption.size());
        std::memcpy(record + 22, caption.constData(), static_cast<size_t>(caption.size()));
        // Two bytes, the low one first: position 300 is stored as 44 and 1. Width below is stored
        // the same way.
        record[52] = static_cast<uint8_t>(spec.Position & 0xFF);
        record[53] = static_cast<uint8_t>(spec.Position >> 8);
        record[54] = static_cast<uint8_t>(spec.Length);
        record[55] = static_cast<uint8_t>(spec.Decimals);
        record[56] = static_cast<uint8_t>(spec.Type);
        record[57] = static_cast<uint8_t>(spec.Alignment);
        record[58] = spec.Thousands ? 1 : 0;
        record[59] = static_cast<uint8_t>(spec.Width & 0xFF);
        record[60] = static_cast<uint8_t>(spec.Width >> 8);
        uint8_t key[255] = {};
        file.DataLen = sizeof record;
        ASSERT_TRUE(file.btrv(2, record, 0, key));
    }
}

void WriteStandardFiles(TTestInstallation& installation)
{
    // Column positions count from 1 while offsetof counts from 0.
    const int balance = static_cast<int>(offsetof(Partner, egyenleg)) + 1;
    WriteRecLeir(installation, QStringLiteral("Ügyfél"),
                 {{1, QStringLiteral("Kód"), 1, 6, 'c'},
                  {2, QStringLiteral("Név"), 8, 40, 'c'},
                  {3, QStringLiteral("Egyenleg"), balance, 1, 'd', 0, true, 2}});
    QByteArray index;
    for (const char* caption : {"Kód", "Név"}) {
        QByteArray record = "UGYFEL" + ToCp1250(QString::fromUtf8(caption)).leftJustified(30, ' ');
        record.append(' ');
        index += record;
    }
    // The same 37 bytes as the records above (6 + 30 + 1), with a blank caption. CTORZS appears
    // neither here nor in mezo.fil, and the tests for missing captions depend on that.
    index += QByteArray("BIZFEJ") + QByteArray(31, ' ');
    installation.WriteFile(installation.ProgramDir() + QStringLiteral("index.fil"), index);
    installation.WriteFile(installation.ProgramDir() + QStringLiteral("mezo.fil"),
                             ToCp1250(QStringLiteral("BIZFEJ.BDT\r\n#00\r\nTípus\r\nSzám\r\n"
                                                     "UGYFEL.BDT\r\n#00\r\nKód\r\n#01\r\nNév\r\n")));
}

void ListTest::MakeForm()
{
    // Deletes the previous form and list, if there are any, while the file they point to is still
    // open.
    owner_.reset();
    owner_ = std::make_unique<QWidget>();
    owner_->setObjectName(QStringLiteral("FoForm"));
    form_ = new QDialog(owner_.get());
    form_->setObjectName(QStringLiteral("PartnerLista"));
    form_->setWindowTitle(QStringLiteral("Ügyfelek"));
    form_->resize(520, 360);
    box_ = new QComboBox(form_);
    box_->setObjectName(QStringLiteral("BoxSorrend"));
    box_->setGeometry(10, 310, 150, 24);
    auto* ok = new TBtnRendben(form_);
    ok->setGeometry(170, 310, 90, 25);
    auto* cancel = new TBtnPardon(form_);
    cancel->setGeometry(270, 310, 90, 25);
    list_ = new TBlstd(form_);
    list_->setObjectName(QStringLiteral("lista"));
    list_->setGeometry(0, 0, 520, 300);
    list_->RecLeir.Name = QStringLiteral("Ügyfél");
    list_->FileName = QStringLiteral("UGYFEL.BDT");
    list_->BoxSorrend = box_;
    list_->ButtonRendben = ok;
    list_->ButtonPardon = cancel;
    list_->Loaded();
    // The old handle is closed before the new one is opened; make_unique alone would have both
    // open for a moment.
    file_.reset();
    file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0,
                                       nullptr);
    list_->AssignTopFile(file_.get());
}

void ListTest::PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(list_->Grid(), static_cast<Qt::Key>(key), modifiers);
}
