#include "base/imageview/TfrmImageViewText.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/imageview/TllImageView.h"
#include "base/ll/TllColorEdit.h"
#include "base/ll/TllFloatEdit.h"
#include "base/ll/TllFontEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

TllSpinFloatEdit* WholeNumberSpin(QWidget* parent, const QString& hint, double min, double max)
{
    auto* spin = new TllSpinFloatEdit(parent);
    spin->SetDigits(0);
    spin->SetMax(max);
    spin->SetMin(min);
    spin->setToolTip(hint);
    return spin;
}

} // namespace

TfrmImageViewText::TfrmImageViewText(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageViewText"));
    setWindowTitle(QStringLiteral("Tulajdonságok"));
    setMinimumSize(400, 400);
    auto* layout = new QVBoxLayout(this);

    auto* alignment = new QGroupBox(QStringLiteral("Igazítás"), this);
    auto* alignments = new QHBoxLayout(alignment);
    Balra = new QRadioButton(QStringLiteral("Balra"), alignment);
    Kozepre = new QRadioButton(QStringLiteral("Középre"), alignment);
    Jobbra = new QRadioButton(QStringLiteral("Jobbra"), alignment);
    for (QRadioButton* button : {Balra, Kozepre, Jobbra})
        alignments->addWidget(button);
    layout->addWidget(alignment);

    auto* text = new QGroupBox(QStringLiteral("Szöveg"), this);
    Szoveg = new QPlainTextEdit(text);
    (new QVBoxLayout(text))->addWidget(Szoveg);
    layout->addWidget(text, 1);

    auto* font = new QGroupBox(QStringLiteral("Betű"), this);
    auto* fonts = new QGridLayout(font);
    Betutipus = new TllFontEdit(font);
    Betutipus->setToolTip(QStringLiteral("Betűtípus"));
    Betutipus->Fill();
    Betumeret = WholeNumberSpin(font, QStringLiteral("Betűméret"), 1, 100);
    Betuszin = new TllColorEdit(font);
    Betuszin->setToolTip(QStringLiteral("Betűszín"));
    Betuszin->OtherBtnCaption = QStringLiteral("&Egyéb színek...");
    fonts->addWidget(Betutipus, 0, 0, 1, 2);
    fonts->addWidget(Betumeret, 0, 2);
    fonts->addWidget(Betuszin, 0, 3);
    Felkover = new QCheckBox(QStringLiteral("Félkövér"), font);
    Dolt = new QCheckBox(QStringLiteral("Dölt"), font);
    Alahuzott = new QCheckBox(QStringLiteral("Aláhúzott"), font);
    Athuzott = new QCheckBox(QStringLiteral("Áthuzott"), font);
    int column = 0;
    for (QCheckBox* style : {Felkover, Dolt, Alahuzott, Athuzott})
        fonts->addWidget(style, 1, column++);
    layout->addWidget(font);

    auto* background = new QGroupBox(QStringLiteral("Háttér"), this);
    auto* backgrounds = new QHBoxLayout(background);
    Hatterszin = new TllColorEdit(background);
    Hatterszin->setToolTip(QStringLiteral("Háttérszín"));
    Atlatszosag = WholeNumberSpin(background, QStringLiteral("Átlászóság"), 1, 255);
    Atlatszosag->SetValue(255);
    backgrounds->addWidget(Hatterszin);
    backgrounds->addWidget(Atlatszosag);
    backgrounds->addStretch();
    layout->addWidget(background);

    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    BtnRendben->ModalResult = mrOk;
    BtnPardon->ModalResult = mrCancel;
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmImageViewText::~TfrmImageViewText()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

void TfrmImageViewText::LoadFrom(const TllImageViewText& layer)
{
    (layer.Alignment == 1 ? Jobbra : layer.Alignment == 2 ? Kozepre : Balra)->setChecked(true);
    Szoveg->setPlainText(layer.Lines.join(u'\n'));
    Betutipus->SetFontName(layer.Font.family());
    Betumeret->SetValue(layer.Font.pointSize());
    Felkover->setChecked(layer.Font.bold());
    Dolt->setChecked(layer.Font.italic());
    Alahuzott->setChecked(layer.Font.underline());
    Athuzott->setChecked(layer.Font.strikeOut());
    Betuszin->SetActiveColor(layer.FontColor);
    Hatterszin->SetActiveColor(layer.Background.isValid() ? layer.Background : QColor(Qt::white));
    Atlatszosag->SetValue(layer.Opacity);
}

void TfrmImageViewText::SaveTo(TllImageViewText& layer) const
{
    layer.Lines = Szoveg->toPlainText().split(u'\n');
    layer.Alignment = Jobbra->isChecked() ? 1 : Kozepre->isChecked() ? 2 : 0;
    const QString face = Betutipus->FontName();
    if (!face.isEmpty())
        layer.Font.setFamily(face.section(u'=', 0, 0));
    layer.Font.setPointSize(int(Betumeret->Value()));
    layer.Font.setBold(Felkover->isChecked());
    layer.Font.setItalic(Dolt->isChecked());
    layer.Font.setUnderline(Alahuzott->isChecked());
    layer.Font.setStrikeOut(Athuzott->isChecked());
    layer.FontColor = Betuszin->ActiveColor();
    layer.Background = Hatterszin->ActiveColor();
    layer.Opacity = int(Atlatszosag->Value());
}
