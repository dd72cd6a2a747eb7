#include "app/letters/Tfrmlmmain.h"

#include "app/letters/rules/TlmCom.h"
#include "app/wordreports/TfrmWordReport.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

QListWidgetItem* CheckableItem(const QString& text, const QVariant& data)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, data);
    return item;
}

} // namespace

Tfrmlmmain::Tfrmlmmain(QWidget* parent)
    : QDialog(parent), tables_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("frmlmmain"));
    setWindowTitle(QStringLiteral("Ügyfél körlevél"));
    lbUgyfelek = new QListWidget(this);
    lbSablonok = new QListWidget(this);
    cbNevMod = new QComboBox(this);
    cbNevMod->addItems({QStringLiteral("Sablon(idő)"), QStringLiteral("Kód-sablon(idő)"),
                        QStringLiteral("Név-sablon(idő)"), QStringLiteral("Kód-név-sablon(idő)")});
    cbNevMod->setCurrentIndex(3);
    cbMentes = new QCheckBox(QStringLiteral("Mentés"), this);
    cbMentes->setChecked(true);
    cbNyomtatas = new QCheckBox(QStringLiteral("Nyomtatás"), this);
    BtnKeszit = new TXButton(this);
    BtnKeszit->setText(QStringLiteral("Körlevél készítés"));
    BtnBezar = new TBtnPardon(this);
    BtnBezar->setText(QStringLiteral("&Bezár"));
    NameObjects({{lbUgyfelek, "lbUgyfelek"}, {lbSablonok, "lbSablonok"}, {cbNevMod, "cbNevMod"},
                 {cbMentes, "cbMentes"}, {cbNyomtatas, "cbNyomtatas"}, {BtnKeszit, "BtnKeszit"},
                 {BtnBezar, "BtnBezar"}});
    auto* lists = new QHBoxLayout;
    auto* partners = new QVBoxLayout;
    partners->addWidget(new QLabel(QStringLiteral("Ügyfelek"), this));
    partners->addWidget(lbUgyfelek, 1);
    auto* templates = new QVBoxLayout;
    templates->addWidget(new QLabel(QStringLiteral("Sablonok"), this));
    templates->addWidget(lbSablonok, 1);
    templates->addWidget(cbNevMod);
    templates->addWidget(cbMentes);
    templates->addWidget(cbNyomtatas);
    lists->addLayout(partners, 2);
    lists->addLayout(templates, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(CentredButtonRow({BtnKeszit, BtnBezar}));
    resize(640, 440);
    connect(BtnKeszit, &QPushButton::clicked, this, [this] {
        if (MakeLetters())
            PrfStd().MessageBox(Tr(QStringLiteral("rsMuveletOK=A művelet sikeresen befejeződött")), mtInformation,
                                mbOK, 0);
    });
    connect(BtnBezar, &QPushButton::clicked, this, &QDialog::reject);
    LoadPartners();
    LoadTemplates();
    CentreForm(this);
}

Tfrmlmmain::~Tfrmlmmain() = default;

void Tfrmlmmain::LoadPartners()
{
    // The key-order walk has a cursor of its own: the letters read partners
    // by position through the window's tables.
    TTopMan walk;
    TTopFile* file = walk.Ugyfel();
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    file->DataLen = sizeof partner;
    for (bool found = file->btrv(engine::op::kGetFirst, &partner, 0, key); found;
         found = file->btrv(engine::op::kGetNext, &partner, 0, key)) {
        const QString code = QString::fromLatin1(partner.kod, sizeof partner.kod).trimmed();
        const QString name = TPrfStdFields::FromDbText(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed();
        lbUgyfelek->addItem(CheckableItem(code + QStringLiteral(" - ") + name, code));
        file->DataLen = sizeof partner;
    }
}

void Tfrmlmmain::LoadTemplates()
{
    QString folder = Sysr().WordTemplatePath();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    for (const QString& name : WordTemplateNames(folder))
        lbSablonok->addItem(CheckableItem(name, name));
}

bool Tfrmlmmain::MakeLetters()
{
    TlmCom letters(*tables_);
    try {
        for (int i = 0; i < lbUgyfelek->count(); ++i) {
            QListWidgetItem* item = lbUgyfelek->item(i);
            TLetterPartner entry;
            if (item->checkState() == Qt::Checked && letters.ReadPartner(item->data(Qt::UserRole).toString(), entry))
                letters.Add(entry);
        }
        for (int i = 0; i < lbSablonok->count(); ++i)
            if (lbSablonok->item(i)->checkState() == Qt::Checked)
                letters.Templates << lbSablonok->item(i)->text();
        letters.NameMode = uint8_t(cbNevMod->currentIndex());
        letters.Options = (cbMentes->isChecked() ? TlmCom::opSave : 0) | (cbNyomtatas->isChecked() ? TlmCom::opPrint : 0);
        return letters.Generate();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
}

QWidget* CreateLetterWindow(QWidget* owner)
{
    return new Tfrmlmmain(owner ? owner->window() : nullptr);
}
