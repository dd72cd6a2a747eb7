#include "base/containers/TFrmKxrDebug.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QString LineNumberText(int line)
{
    return QStringLiteral("%1").arg(line + 1, 5, 10, QChar(u'0'));
}

} // namespace

TFrmKxrDebug::TFrmKxrDebug(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmKxrDebug"));
    LbScript = new QListWidget(this);
    LbScript->setObjectName(QStringLiteral("LbScript"));
    LbVars = new QListWidget(this);
    LbVars->setObjectName(QStringLiteral("LbVars"));
    TabControl = new QTabBar(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    for (const char* tab : {"Minden", "Kiválasztott", "Eljárás verem"})
        TabControl->addTab(QString::fromUtf8(tab));
    TabControl->setShape(QTabBar::RoundedSouth);
    LineNumber = new QLabel(this);
    Note = new QLabel(this);

    const auto button = [this](const char* name, const char* caption, int result) {
        auto* b = new TXButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        b->ModalResult = result;
        return b;
    };
    SbLeptet = button("SbLeptet", "Léptet", mrOk);
    SbUgras = button("SbUgras", "Ugrás", mrRetry);
    SbKihagy = button("SbKihagy", "Kihagy", mrIgnore);
    SbFuttat = button("SbFuttat", "Futtat", mrYes);
    SbKilep = button("SbKilep", "Kilép", mrAbort);
    auto* current = new TXButton(this);
    current->setText(QStringLiteral("Akt.sor"));
    connect(current, &QPushButton::clicked, this, [this] { SetCurrentLine(currentLine_); });

    auto* left = new QVBoxLayout;
    left->addWidget(LbScript);
    auto* status = new QHBoxLayout;
    status->addWidget(LineNumber);
    status->addWidget(Note, 1);
    left->addLayout(status);
    auto* right = new QVBoxLayout;
    right->addWidget(LbVars);
    right->addWidget(TabControl);
    auto* buttons = new QVBoxLayout;
    for (TXButton* b : {SbLeptet, SbUgras, SbKihagy, SbFuttat, SbKilep, current})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    layout->addLayout(buttons);
    resize(900, 260);

    connect(TabControl, &QTabBar::currentChanged, this, &TFrmKxrDebug::FillVariables);
    connect(LbScript, &QListWidget::currentRowChanged, this, [this](int row) {
        LineNumber->setText(LineNumberText(row));
    });
    // "Ugrás" runs to the line the user selected.
    connect(SbUgras, &QPushButton::pressed, this, [this] { currentLine_ = LbScript->currentRow(); });
    // A double click on a variable watches it, or stops watching it.
    connect(LbVars, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (TabControl->currentIndex() == 2)
            return;
        const QString name = item->text().section(u'=', 0, 0);
        for (TVariable& variable : variables_)
            if (variable.Name.mid(1, variable.Name.size() - 2).trimmed() == name)
                variable.Watched = !variable.Watched;
        if (TabControl->currentIndex() == 0)
            TabControl->setCurrentIndex(1);
        FillVariables();
    });
}

void TFrmKxrDebug::SetScript(const QString& fileName, const QStringList& lines)
{
    setWindowTitle(fileName);
    LbScript->clear();
    LbScript->addItems(lines);
}

void TFrmKxrDebug::SetCurrentLine(int line)
{
    currentLine_ = line;
    LbScript->setCurrentRow(line);
    LineNumber->setText(LineNumberText(line));
}

void TFrmKxrDebug::SetNote(const QString& text)
{
    Note->setText(text);
}

void TFrmKxrDebug::SetState(std::vector<TVariable> variables, std::vector<int> callStack)
{
    variables_ = std::move(variables);
    callStack_ = std::move(callStack);
    FillVariables();
}

void TFrmKxrDebug::FillVariables()
{
    LbVars->clear();
    if (TabControl->currentIndex() == 2) {
        for (const int line : callStack_) {
            const QListWidgetItem* item = LbScript->item(line);
            LbVars->addItem(LineNumberText(line) + u' ' + (item ? item->text().trimmed() : QString()));
        }
        return;
    }
    const bool watchedOnly = TabControl->currentIndex() == 1;
    for (const TVariable& variable : variables_)
        if (!watchedOnly || variable.Watched)
            LbVars->addItem(variable.Name.mid(1, variable.Name.size() - 2).trimmed() + u'=' + variable.Value.trimmed());
}
