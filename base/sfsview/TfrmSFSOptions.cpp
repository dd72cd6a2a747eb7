#include "base/sfsview/TfrmSFSOptions.h"

#include "base/controls/LlFormPlacement.h"
#include "base/core/CodePage.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sfsview/TfrmSFSManagerInt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtEndian>

namespace {

// Where the fields lie in the stored record.
constexpr int kModeAt = 0;
constexpr int kResolutionAt = 4;
constexpr int kQualityAt = 16;
constexpr int kAutoBrightAt = 28;
constexpr int kBrightnessAt = 31;
constexpr int kContrastAt = 43;
constexpr int kDuplexAt = 55;
constexpr int kSourceAt = 56;
constexpr int kCompressAt = 156;
constexpr int kSkipExtAt = 157;
constexpr int kTextBytes = 100;

constexpr int kDefaultResolution = 94;
constexpr int kDefaultQuality = 75;

void PutInt32(QByteArray& record, int at, qint32 value) { qToLittleEndian(value, record.data() + at); }

qint32 Int32At(const QByteArray& record, int at) { return qFromLittleEndian<qint32>(record.constData() + at); }

// The text in Windows-1250, cut to the field and zero-filled.
void PutText(QByteArray& record, int at, const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(kTextBytes);
    record.replace(at, bytes.size(), bytes);
}

QString TextAt(const QByteArray& record, int at)
{
    QByteArray bytes = record.mid(at, kTextBytes);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return FromCp1250(bytes);
}

bool ValidMode(int mode) { return mode >= 0 && mode < kSFSScanModeCount; }

QSpinBox* SpinBox(QWidget* parent, const QString& name, const QString& hint, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

TfrmSFSOptions::TfrmSFSOptions(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSFSOptions"));
    setWindowTitle(QStringLiteral("Beállítások"));
    BuildLayout();
    LoadSettings();
}

QWidget* TfrmSFSOptions::AddPage(const QString& tab, const QString& header)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(header, page);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    layout->addWidget(caption);
    pcPages->addTab(page, tab);
    return page;
}

void TfrmSFSOptions::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages);

    QWidget* general = AddPage(QStringLiteral("&Általános"), QStringLiteral("Általános "));
    general->setObjectName(QStringLiteral("tsGeneral"));
    static_cast<QVBoxLayout*>(general->layout())->addStretch();

    QWidget* scanning = AddPage(QStringLiteral("&Digitalizálás"), QStringLiteral("Digitalizásás "));
    scanning->setObjectName(QStringLiteral("tsScan"));
    auto* scanLayout = static_cast<QVBoxLayout*>(scanning->layout());
    auto* sourceRow = new QHBoxLayout;
    sSource = new QComboBox(scanning);
    sSource->setObjectName(QStringLiteral("sSource"));
    auto* sourceLabel = new QLabel(QStringLiteral("&Eszköz:"), scanning);
    sourceLabel->setBuddy(sSource);
    sourceRow->addWidget(sourceLabel);
    sourceRow->addWidget(sSource, 1);
    scanLayout->addLayout(sourceRow);

    sFormat = new QGroupBox(QStringLiteral(" A digitalizálás formátuma: "), scanning);
    sFormat->setObjectName(QStringLiteral("sFormat"));
    sFormatButtons = new QButtonGroup(sFormat);
    auto* grid = new QGridLayout(sFormat);
    const QString modeTexts[kSFSScanModeCount] = {QStringLiteral("Fekete fehér"), QStringLiteral("Szűrkeárnyalat"),
                                                 QStringLiteral("Színes")};
    for (int mode = 0; mode < kSFSScanModeCount; ++mode) {
        auto* radio = new QRadioButton(modeTexts[mode], sFormat);
        radio->setObjectName(QStringLiteral("sFormat%1").arg(mode));
        sFormatButtons->addButton(radio, mode);
        const QString n = QString::number(mode);
        sDPI[mode] = SpinBox(sFormat, QStringLiteral("sDPI") + n, QStringLiteral("DPI"), 1, 3000, kDefaultResolution);
        sCompress[mode] = SpinBox(sFormat, QStringLiteral("sCompress") + n, QStringLiteral("JPG tömörítési ráta"), 1, 100,
                                  kDefaultQuality);
        sAutoBright[mode] = new QCheckBox(sFormat);
        sAutoBright[mode]->setObjectName(QStringLiteral("sAutoBright") + n);
        sAutoBright[mode]->setToolTip(QStringLiteral("Autómatikus fényerősség"));
        sAutoBright[mode]->setChecked(true);
        sBrightness[mode] = SpinBox(sFormat, QStringLiteral("sBrightness") + n, QStringLiteral("Fényerősség"), -1000, 1000, 0);
        sContrast[mode] = SpinBox(sFormat, QStringLiteral("sContrast") + n, QStringLiteral("Kontraszt"), -1000, 1000, 0);
        int column = 0;
        for (QWidget* control : std::initializer_list<QWidget*>{radio, sDPI[mode], sCompress[mode], sAutoBright[mode],
                                                                sBrightness[mode], sContrast[mode]})
            grid->addWidget(control, mode, column++);
    }
    grid->setColumnStretch(0, 1);
    sFormatButtons->button(smGrey)->setChecked(true);
    scanLayout->addWidget(sFormat);
    sDuplex = new QCheckBox(QStringLiteral("Duplex alkalmazása a digitalizáláskor (ha az eszköz támogatja)."),
                            scanning);
    sDuplex->setObjectName(QStringLiteral("sDuplex"));
    scanLayout->addWidget(sDuplex);
    scanLayout->addStretch();

    QWidget* compression = AddPage(QStringLiteral("&Tömörítés"), QStringLiteral("Tömörítés "));
    compression->setObjectName(QStringLiteral("tsCompress"));
    auto* compressLayout = static_cast<QVBoxLayout*>(compression->layout());
    // A check box does not wrap its text: the break keeps it on the page.
    cCompress = new QCheckBox(QStringLiteral("A mappához adott fájlok tömörítése, kivéve az itt felsorot\n(pontos "
                                             "vesszővel elválasztva) kiterjesztéssel rendelkező fájlok:"),
                              compression);
    cCompress->setObjectName(QStringLiteral("cCompress"));
    cCompress->setChecked(true);
    compressLayout->addWidget(cCompress);
    cSkipExt = new QLineEdit(QStringLiteral(".ace;.arj;.cab;.rar;.zip"), compression);
    cSkipExt->setObjectName(QStringLiteral("cSkipExt"));
    cSkipExt->setMaxLength(kTextBytes);
    compressLayout->addWidget(cSkipExt);
    compressLayout->addStretch();
    connect(cCompress, &QCheckBox::toggled, cSkipExt, &QWidget::setEnabled);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Rendben"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnRendben"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("&Pardon"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("BtnPardon"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumSize(410, 300);
    resize(520, 330);
}

void TfrmSFSOptions::SetSources(const QStringList& names)
{
    sSource->clear();
    for (int id = 0; id < names.size(); ++id)
        sSource->addItem(names[id], id);
    SelectSource(storedSource_);
}

void TfrmSFSOptions::SelectSource(const QString& name)
{
    sSource->setCurrentIndex(sSource->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool TfrmSFSOptions::ShowPage(int index)
{
    LoadSettings();
    pcPages->setCurrentIndex(qBound(0, index, pcPages->count() - 1));
    if (ShowModalScripted(this) == QDialog::Accepted) {
        SaveSettings();
        return true;
    }
    LoadSettings();
    return false;
}

QByteArray TfrmSFSOptions::Record() const
{
    QByteArray record(RecordSize, '\0');
    PutInt32(record, kModeAt, ColourMode());
    for (int mode = 0; mode < kSFSScanModeCount; ++mode) {
        PutInt32(record, kResolutionAt + 4 * mode, sDPI[mode]->value());
        PutInt32(record, kQualityAt + 4 * mode, sCompress[mode]->value());
        record[kAutoBrightAt + mode] = sAutoBright[mode]->isChecked() ? 1 : 0;
        PutInt32(record, kBrightnessAt + 4 * mode, sBrightness[mode]->value());
        PutInt32(record, kContrastAt + 4 * mode, sContrast[mode]->value());
    }
    record[kDuplexAt] = sDuplex->isChecked() ? 1 : 0;
    PutText(record, kSourceAt, sSource->currentIndex() >= 0 ? sSource->currentText() : QString());
    record[kCompressAt] = cCompress->isChecked() ? 1 : 0;
    PutText(record, kSkipExtAt, cSkipExt->text());
    return record;
}

void TfrmSFSOptions::ApplyRecord(const QByteArray& record)
{
    // A mode the group does not hold (a damaged value) keeps the one shown,
    // so a scan always has a mode with its values.
    if (QAbstractButton* mode = sFormatButtons->button(Int32At(record, kModeAt)))
        mode->setChecked(true);
    for (int mode = 0; mode < kSFSScanModeCount; ++mode) {
        sDPI[mode]->setValue(Int32At(record, kResolutionAt + 4 * mode));
        sCompress[mode]->setValue(Int32At(record, kQualityAt + 4 * mode));
        sAutoBright[mode]->setChecked(record[kAutoBrightAt + mode] != 0);
        sBrightness[mode]->setValue(Int32At(record, kBrightnessAt + 4 * mode));
        sContrast[mode]->setValue(Int32At(record, kContrastAt + 4 * mode));
    }
    sDuplex->setChecked(record[kDuplexAt] != 0);
    // Records padded with code 255 instead of zeros still name the source.
    QByteArray source = record.mid(kSourceAt, kTextBytes);
    source.removeIf([](char c) { return c == '\xff'; });
    storedSource_ = TextAt(source, 0).trimmed();
    SelectSource(storedSource_);
    cCompress->setChecked(record[kCompressAt] != 0);
    cSkipExt->setText(TextAt(record, kSkipExtAt));
}

void TfrmSFSOptions::LoadSettings()
{
    QByteArray record(RecordSize, '\0');
    if (LlLoadFormPlacement(this, false, record.data(), 0, RecordSize)) {
        ApplyRecord(record);
        return;
    }
    if (!LlFormDataStored(this))
        return;
    for (int mode = 0; mode < kSFSScanModeCount; ++mode) {
        sDPI[mode]->setValue(kDefaultResolution);
        sCompress[mode]->setValue(kDefaultQuality);
        sAutoBright[mode]->setChecked(false);
        sBrightness[mode]->setValue(0);
        sContrast[mode]->setValue(0);
    }
}

void TfrmSFSOptions::SaveSettings()
{
    const QByteArray record = Record();
    LlSaveFormPlacement(this, false, record.constData(), 0, RecordSize);
    storedSource_ = TextAt(record, kSourceAt);
}

int TfrmSFSOptions::ColourMode() const { return sFormatButtons->checkedId(); }

bool TfrmSFSOptions::Duplex() const { return sDuplex->isChecked(); }

int TfrmSFSOptions::SourceId() const { return sSource->currentIndex() >= 0 ? sSource->currentData().toInt() : -1; }

int TfrmSFSOptions::Resolution(int mode) const { return ValidMode(mode) ? sDPI[mode]->value() : -1; }

int TfrmSFSOptions::JpegQuality(int mode) const { return ValidMode(mode) ? sCompress[mode]->value() : -1; }

bool TfrmSFSOptions::AutoBright(int mode) const { return ValidMode(mode) && sAutoBright[mode]->isChecked(); }

int TfrmSFSOptions::Brightness(int mode) const { return ValidMode(mode) ? sBrightness[mode]->value() : -1; }

int TfrmSFSOptions::Contrast(int mode) const { return ValidMode(mode) ? sContrast[mode]->value() : -1; }

bool TfrmSFSOptions::CompressDocument(const QString& name) const
{
    if (!cCompress->isChecked())
        return false;
    const QString extension = DocumentExtension(name);
    if (extension.isEmpty())
        return true;
    for (QString listed : cSkipExt->text().split(u';', Qt::SkipEmptyParts)) {
        listed = listed.trimmed();
        if (listed.startsWith(u'.'))
            listed.remove(0, 1);
        if (listed.compare(extension, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}
