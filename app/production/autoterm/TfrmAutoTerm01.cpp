/*
 * Collects the direction, stores, plant, article, quantity and job number of a production order
 * and starts the run. Leaving a field or changing the direction calls UpdateState, which checks
 * the inputs against the tables, writes names or error texts beside them and enables btnRendben.
 * The control last focused is kept in current_; it decides which pick list opens and which
 * partners that list offers. Checks, pick lists and the run share the window's one table manager.
 */
#include "app/production/autoterm/TfrmAutoTerm01.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/production/autoterm/AutoTermDialogs.h"
#include "app/production/autoterm/TAutoTerm05.h"
#include "app/vouchers/StockQuantities.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The tags are stored as the "tag" property of the fields and read back when a list is opened or
// filtered. The value 5 is missing here because the quantity field carries it, and no list belongs
// to it.
constexpr int kRawStoreTag = 1, kFinishedStoreTag = 2, kPlantTag = 3, kArticleTag = 4, kJobTag = 6;
// These are bit positions in the partner's kapcs, not values: 5 tests 32 and 6 tests 64.
constexpr int kWarehouseProperty = 5, kPlantProperty = 6;

// The pick list answers its filter by kind: 1 asks about the offered record,
// 3 is refused, any other kind passes.
template <typename Offered>
void FilterBy(TBlstd* grid, Offered offered)
{
    grid->OnLsFilter = [grid, offered](TLstd*, uint8_t kind) {
        return kind == 1 ? offered(grid->Buffer) : kind != 3;
    };
}

// The code must already be padded to the key's width and fit in 255 bytes; Code does the padding.
// False means that no record was read.
template <typename Record>
bool Read(TTopFile* file, const QByteArray& code, Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), size_t(code.size()));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, 0, key);
}

// Conversion to the code page comes before padding, so the width counts bytes as the records do.
// With width 6, "12" becomes "12" and four blanks, and a longer text is cut.
QByteArray Code(const TSuperIO* field, int width) { return ToCp1250(field->Text().trimmed()).leftJustified(width, ' ', true); }

} // namespace

// A length of 0 falls back to 10. Entering the field makes it the target of the pick list, and
// leaving it checks the whole form again, not just this field.
TSuperIO* TfrmAutoTerm01::Field(const char* name, const QString& caption, int tag, int length)
{
    TSuperIO* field = MakeListingField(this, name, caption, length > 0 ? length : 10, false);
    field->setProperty("tag", tag);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(260);
    field->OnEnter = [this, field](TCustomSuperIO*) {
        current_ = field;
        return true;
    };
    field->OnExit = [this](TCustomSuperIO*) {
        UpdateState();
        return true;
    };
    return field;
}

TfrmAutoTerm01::TfrmAutoTerm01(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("frmAutoTerm01"));
    setWindowTitle(QStringLiteral("Automatikustermelés"));
    setMinimumSize(450, 385);
    auto* layout = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    P1 = new TBorvikaHeader(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->SetTitle(windowTitle());
    layout->addWidget(P1);
    rgIrany = new TRadioGroup(QStringLiteral(" Folyamat iránya: "),
                              {QStringLiteral("&Összeszerelés"), QStringLiteral("S&zétszerelés")}, this, false);
    rgIrany->setObjectName(QStringLiteral("rgIrany"));
    rgIrany->SetItemIndex(0);
    layout->addWidget(rgIrany);
    const auto group = [this, layout](const QString& title, std::initializer_list<TSuperIO*> fields) {
        auto* box = new QGroupBox(title, this);
        auto* inner = new QVBoxLayout(box);
        for (TSuperIO* field : fields) {
            field->setParent(box);
            inner->addWidget(field);
        }
        layout->addWidget(box);
    };
    ioAlapanyag = Field("ioAlapanyag", QStringLiteral("&Alapanyagraktár:"), kRawStoreTag, 6);
    ioKeszaru = Field("ioKeszaru", QStringLiteral("&Készárú raktár:"), kFinishedStoreTag, 6);
    ioUzem = Field("ioUzem", QStringLiteral("&Üzem:"), kPlantTag, 6);
    group(QStringLiteral(" Raktár, üzem: "), {ioAlapanyag, ioKeszaru, ioUzem});
    ioCikk = Field("ioCikk", QStringLiteral("&Cikk-kód:"), kArticleTag, 8);
    ioMennyiseg = Field("ioMennyiseg", QStringLiteral("&Mennyiség:"), 5, 0);
    ioMennyiseg->SetValueType(u'd');
    ioMennyiseg->SetText(QStringLiteral("1"));
    group(QStringLiteral(" Cikk: "), {ioCikk, ioMennyiseg});
    ioMunkaszam = Field("ioMunkaszam", QStringLiteral("M&unkaszám:"), kJobTag, 12);
    group(QStringLiteral(" Egyéb: "), {ioMunkaszam});
    auto* buttons = new QHBoxLayout;
    btnLista = new TBtnLista(this);
    btnLista->setObjectName(QStringLiteral("btnLista"));
    btnRendben = new TBtnRendben(this);
    btnRendben->setObjectName(QStringLiteral("btnRendben"));
    btnRendben->setText(QStringLiteral("&Renben"));
    btnPardon = new TBtnPardon(this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    buttons->addStretch();
    for (TXButton* button : {btnLista, btnRendben, btnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    QMenu* functions = MainMenu1->addMenu(QStringLiteral("&Funkciók"));
    functions->addAction(QStringLiteral("&Lista"), this, [this] { alListaExecute(); });
    // The menu action is separate from the button and stays active when the button is disabled, so
    // it has to ask for the button's state itself.
    functions->addAction(QStringLiteral("&Renben"), this, [this] {
        if (btnRendben->isEnabled())
            alRendbenExecute();
    });
    functions->addSeparator();
    functions->addAction(QStringLiteral("&Kilépés"), this, &QDialog::close);

    TTopFile* partnerFile = man_->Ugyfel();
    // One picker serves both stores and the plant. The filter looks at current_ while the list is
    // running, so the same list offers different partners depending on the field it was opened
    // for.
    partners_ = new picklists::TCodePick(this, 6, sizeof(schema::UGYFEL_Record), [this, partnerFile](QWidget* window) {
        auto* list = new TUgyfLis(window);
        list->lista->AssignTopFile(partnerFile);
        FilterBy(list->lista, [this](const void* record) { return PartnerOffered(record); });
        return picklists::TPickList(list->lista);
    });
    TTopFile* articleFile = man_->Ctorzs();
    articles_ = new picklists::TCodePick(this, 8, sizeof(schema::CTORZS_Record), [this, articleFile](QWidget* window) {
        auto* list = new TCikkLista2(window, articleFile);
        FilterBy(list->lista, [this](const void* record) { return ArticleOffered(record); });
        return picklists::TPickList(list->lista);
    });
    TTopFile* jobFile = man_->Muszam();
    jobs_ = new picklists::TCodePick(this, 12, sizeof(schema::MUSZAM_Record), [this, jobFile](QWidget* window) {
        auto* list = new TMuszamLis(window);
        list->lista->AssignTopFile(jobFile);
        FilterBy(list->lista, [this](const void* record) { return JobOffered(record); });
        return picklists::TPickList(list->lista);
    });

    // The entry fields report themselves through OnEnter; this covers the other controls. The
    // ancestor test catches the single radio buttons inside rgIrany. When focus leaves the
    // program, now is null and current_ keeps its value.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* control : std::initializer_list<QWidget*>{rgIrany, btnLista, btnRendben, btnPardon})
            if (now && (now == control || control->isAncestorOf(now)))
                current_ = control;
    });
    connect(rgIrany, &TRadioGroup::Clicked, this, [this] { UpdateState(); });
    // In dismantling the offered articles depend on the stock of the finished store, so an article
    // chosen for the former store is dropped. In assembly the store plays no part in the choice
    // and the article stays.
    connect(ioKeszaru, &TSuperIO::OnChange, this, [this] {
        if (rgIrany->ItemIndex() == 1) {
            ioCikk->SetText(QString());
            ioCikk->SetPostScript(QString());
        }
    });
    connect(btnLista, &QPushButton::clicked, this, &TfrmAutoTerm01::alListaExecute);
    connect(btnRendben, &QPushButton::clicked, this, &TfrmAutoTerm01::alRendbenExecute);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::close);
    // Closing destroys the window, so it must be created with new. The destructor then stores the
    // placement.
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before any field has reported focus, so that the list command already has a target.
    current_ = ioAlapanyag;
    UpdateState();
    ioAlapanyag->setFocus();
    resize(560, 540);
    // Loaded after the default size is set, so that a stored placement has the last word.
    LoadFormPlacement(this);
}

TfrmAutoTerm01::~TfrmAutoTerm01() { SaveFormPlacement(this); }

// This changes the field as well as testing it: a code that is not found is erased and replaced by
// the error text. A blank store passes without a lookup only when emptyAllowed is set and
// Sysr().raktar is zero; otherwise the blank code is looked up like any other.
bool TfrmAutoTerm01::CheckStore(TSuperIO* field, bool emptyAllowed)
{
    if (emptyAllowed && !Sysr().raktar && field->Text().trimmed().isEmpty()) {
        field->SetText(QString());
        field->SetPostScript(Tr(QStringLiteral("rsDefStocks=Alapértelmezés szerinti raktár")));
        return true;
    }
    schema::UGYFEL_Record partner{};
    if (Read(man_->Ugyfel(), Code(field, 6), partner)) {
        field->SetPostScript(FromCp1250(QByteArray(partner.nev, 40)).trimmed());
        return true;
    }
    field->SetText(QString());
    field->SetPostScript(Tr(QStringLiteral("rsHibasAdat=Hibás adat!")));
    return false;
}

// A blank code is refused before the table is read, so an empty field never counts as an article.
bool TfrmAutoTerm01::CheckArticle()
{
    schema::CTORZS_Record article{};
    const QByteArray code = Code(ioCikk, 8);
    if (!code.trimmed().isEmpty() && Read(man_->Ctorzs(), code, article)) {
        ioCikk->SetPostScript(FromCp1250(QByteArray(article.cnev, 40)).trimmed());
        return true;
    }
    ioCikk->SetText(QString());
    ioCikk->SetPostScript(Tr(QStringLiteral("rsHibasAdat=Hibás adat!")));
    return false;
}

// The job number is optional, so nothing is returned and the start button does not depend on it.
// An unknown number is erased, which means the run gets an empty one instead.
void TfrmAutoTerm01::CheckJobNumber()
{
    if (ioMunkaszam->Text().trimmed().isEmpty()) {
        ioMunkaszam->SetPostScript(QString());
        return;
    }
    schema::MUSZAM_Record job{};
    if (Read(man_->Muszam(), Code(ioMunkaszam, 12), job)) {
        ioMunkaszam->SetPostScript(FromCp1250(QByteArray(job.nev, sizeof job.nev)).trimmed());
        return;
    }
    ioMunkaszam->SetText(QString());
    ioMunkaszam->SetPostScript(Tr(QStringLiteral("rsHibasAdat=Hibás adat!")));
}

void TfrmAutoTerm01::UpdateState()
{
    // The chain stops at the first failure, so later fields are not checked and keep their text
    // and the name beside them until the earlier ones are right. A wrong raw store, for example,
    // leaves the plant and article untouched. A quantity of 0 or less also keeps the button
    // disabled.
    const bool complete = CheckStore(ioAlapanyag, true) && CheckStore(ioKeszaru, true) && CheckStore(ioUzem, false)
                          && CheckArticle() && ioMennyiseg->GetAsDouble() > 0;
    btnRendben->setEnabled(complete);
    CheckJobNumber();
}

// A partner with kapcs 0 is not offered for any field. With kapcs 32 it appears for the stores
// only, with 64 for the plant only, and with 96 for both.
bool TfrmAutoTerm01::PartnerOffered(const void* record) const
{
    const auto* partner = static_cast<const schema::UGYFEL_Record*>(record);
    const int tag = current_ ? current_->property("tag").toInt() : 0;
    if (partner->kapcs == 0)
        return false;
    if (tag == kRawStoreTag || tag == kFinishedStoreTag)
        return partner->kapcs & (1 << kWarehouseProperty);
    if (tag == kPlantTag)
        return partner->kapcs & (1 << kPlantProperty);
    return true;
}

bool TfrmAutoTerm01::ArticleOffered(const void* record) const
{
    const auto* article = static_cast<const schema::CTORZS_Record*>(record);
    if (article->stat != 1 || (article->isz != 5 && article->isz != 6))
        return false;
    // Assembly accepts the article at once. Dismantling needs a positive stock in the finished
    // store, and the stock is read last, so the stock table is touched only for articles that
    // passed the other tests.
    return rgIrany->ItemIndex() != 1
           || GetWarehouseStock(QByteArrayView(article->ckod, 8), Code(ioKeszaru, 6), *man_->Akeszl()) > 0;
}

bool TfrmAutoTerm01::JobOffered(const void* record) const
{
    return static_cast<const schema::MUSZAM_Record*>(record)->stat == 1;
}

// When current_ is not an entry field, such as the radio group, the cast gives null and the tag
// becomes 0, so nothing opens. The quantity field's tag 5 matches no branch either.
void TfrmAutoTerm01::alListaExecute()
{
    auto* field = qobject_cast<TSuperIO*>(current_);
    const int tag = field ? field->property("tag").toInt() : 0;
    if (tag == kRawStoreTag || tag == kFinishedStoreTag || tag == kPlantTag)
        partners_->Open(field);
    else if (tag == kArticleTag)
        articles_->Open(field);
    else if (tag == kJobTag)
        jobs_->Open(field);
}

void TfrmAutoTerm01::alRendbenExecute()
{
    // The run keeps a reference to dialogs, so dialogs must be declared first; it is then
    // destroyed after the run. The table manager is lent in the same way and stays with the
    // window.
    TAutoTermDialogs dialogs(this);
    TAutoTerm05 run(dialogs);
    run.SetTableManager(man_.get());
    // The order of the radio buttons must match TDirection: index 0 is assembly, 1 is dismantling.
    run.Direction = rgIrany->ItemIndex();
    run.SetRawStore(ioAlapanyag->Text());
    run.SetFinishedStore(ioKeszaru->Text());
    run.SetPlant(ioUzem->Text());
    run.SetArticle(ioCikk->Text());
    run.Quantity = ioMennyiseg->GetAsDouble();
    run.SetJobNumber(ioMunkaszam->Text());
    // After a cancelled run, or when an exception leaves Execute, the inputs stay as they were and
    // the user can start again.
    if (!run.Execute())
        return;
    // Stores, plant, job number and direction are kept for the next order; only the article and
    // quantity are reset.
    ioCikk->SetText(QString());
    ioCikk->SetPostScript(QString());
    ioMennyiseg->SetText(QStringLiteral("1"));
    // Disabled directly because UpdateState would find the article empty and write the error text
    // beside it. The next field exit runs the checks and can enable the button again.
    btnRendben->setEnabled(false);
}
