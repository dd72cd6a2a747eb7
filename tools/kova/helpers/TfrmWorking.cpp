#include "tools/kova/helpers/TfrmWorking.h"

#include "tools/kova/helpers/KovaRegistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace kova::helpers {

namespace {

TfrmWorking* theWindow = nullptr;
bool hourglassSet = false;
int openGuards = 0;

void ReleaseWorkingWindow()
{
    delete theWindow;
    theWindow = nullptr;
}

}  // namespace

TfrmWorking::TfrmWorking() : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmWorking"));
    setWindowTitle(QStringLiteral("KOVA"));
    auto* img = new QLabel(this);
    img->setObjectName(QStringLiteral("Img"));
    img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    img->setAlignment(Qt::AlignTop);
    lbTop_ = new QLabel(QStringLiteral("A KOVA dolgozik..."), this);
    lbTop_->setObjectName(QStringLiteral("lbTop"));
    QFont bold = lbTop_->font();
    bold.setBold(true);
    lbTop_->setFont(bold);
    lbWorking_ = new QLabel(QStringLiteral("Working..."), this);
    lbWorking_->setObjectName(QStringLiteral("lbWorking"));
    lbWorking_->setMinimumWidth(260);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lbTop_);
    texts->addWidget(lbWorking_);
    texts->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(14);
    layout->addWidget(img);
    layout->addLayout(texts, 1);
    setFixedSize(sizeHint());
    LoadKovaPlacement(this);
}

TfrmWorking::~TfrmWorking()
{
    // A store that cannot be written costs the place only; the program is ending.
    try {
        SaveKovaPlacement(this);
    } catch (...) {
    }
}

void TfrmWorking::SetText(const QString& text)
{
    text_ = text;
    lbWorking_->setText(text);
}

TfrmWorking& WorkingWindow()
{
    if (!theWindow) {
        theWindow = new TfrmWorking;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &ReleaseWorkingWindow);
    }
    return *theWindow;
}

void ShowWorking(const QString& text)
{
    TfrmWorking& window = WorkingWindow();
    window.SetText(text);
    if (!text.isEmpty())
        window.show();
    BeginHourglass();
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->isVisible())
            shown->repaint();
}

void HideWorking()
{
    TfrmWorking& window = WorkingWindow();
    if (window.isVisible())
        window.hide();
    EndHourglass();
}

void BeginHourglass()
{
    if (hourglassSet)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hourglassSet = true;
}

void EndHourglass()
{
    if (!hourglassSet)
        return;
    QApplication::restoreOverrideCursor();
    hourglassSet = false;
}

QString WorkingText()
{
    TfrmWorking& window = WorkingWindow();
    return window.isVisible() ? window.Text() : QString();
}

TKovaWorking::TKovaWorking(const QString& text)
    : outerText_(WorkingWindow().Text()), outerShown_(openGuards > 0 && WorkingWindow().isVisible())
{
    ShowWorking(text);
    ++openGuards;
}

TKovaWorking::~TKovaWorking()
{
    if (--openGuards > 0) {
        TfrmWorking& window = WorkingWindow();
        window.SetText(outerText_);
        if (!outerShown_)
            window.hide();
        return;
    }
    HideWorking();
}

}  // namespace kova::helpers
