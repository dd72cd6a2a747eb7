#include "base/containers/TFrmKxrDebug.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>

namespace {

QString LineNumberText(int line)
{
    return QStringLiteral("%1").arg(line + 1, 5, 10, QChar(u'0'));
}

QString DisplayName(const QString& name)
{
    return name.mid(1, name.size() - 2).trimmed();
}

// The script list's font is taken as this wide a character.
constexpr double kCharacterWidth = 7.97;

struct TPlacement {
    int32_t Top, Left, Width, Height;
};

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

    auto* menuBar = new QMenuBar(this);
    MnuFunkciok = menuBar->addMenu(QStringLiteral("Funkciók"));
    const auto item = [this](const QString& caption, const QKeySequence& key, QAbstractButton* button) {
        QAction* action = MnuFunkciok->addAction(caption, button, &QAbstractButton::click);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    };
    item(QStringLiteral("Aktuális sor"), QKeySequence(Qt::Key_Space), current);
    item(QStringLiteral("Léptetés"), QKeySequence(Qt::Key_F8), SbLeptet);
    item(QStringLiteral("Aktuális sor kihagyása"), QKeySequence(), SbKihagy);
    item(QStringLiteral("Ugrás aktuális sorra"), QKeySequence(Qt::Key_F4), SbUgras);
    item(QStringLiteral("Futtatás"), QKeySequence(Qt::Key_F9), SbFuttat);
    item(QStringLiteral("Kilépés"), QKeySequence(Qt::CTRL | Qt::Key_F2), SbKilep);

    Hint = new QLabel(this, Qt::ToolTip);
    Hint->setObjectName(QStringLiteral("Hint"));
    Hint->setAutoFillBackground(true);
    Hint->setBackgroundRole(QPalette::ToolTipBase);
    Hint->setForegroundRole(QPalette::ToolTipText);
    LbScript->setMouseTracking(true);
    LbScript->viewport()->installEventFilter(this);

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
    layout->setMenuBar(menuBar);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    layout->addLayout(buttons);
    RestorePlacement();

    connect(TabControl, &QTabBar::currentChanged, this, &TFrmKxrDebug::FillVariables);
    connect(LbScript, &QListWidget::currentRowChanged, this, [this](int row) {
        LineNumber->setText(LineNumberText(row));
    });
    // "Ugrás" runs to the line the user selected.
    connect(SbUgras, &QPushButton::pressed, this, [this] { currentLine_ = LbScript->currentRow(); });
    // A double click on a call shows its line; on a variable it watches it,
    // or stops watching it.
    connect(LbVars, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (TabControl->currentIndex() == 2) {
            const int call = LbVars->row(item);
            if (call >= 0 && size_t(call) < callStack_.size())
                LbScript->setCurrentRow(callStack_[size_t(call)]);
            return;
        }
        const QString name = item->text().section(u'=', 0, 0);
        for (TVariable& variable : variables_)
            if (DisplayName(variable.Name) == name)
                variable.Watched = !variable.Watched;
        if (TabControl->currentIndex() == 0)
            TabControl->setCurrentIndex(1);
        FillVariables();
    });
}

TFrmKxrDebug::~TFrmKxrDebug()
{
    const TPlacement placement{geometry().top(), geometry().left(), width(), height()};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TFrmKxrDebug::RestorePlacement()
{
    TPlacement placement{};
    if (PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)
        && placement.Width > 0 && placement.Height > 0) {
        setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
        return;
    }
    // Without a kept one: the desktop's width, low on the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 900, 600);
    setGeometry(desktop.left(), desktop.bottom() + 1 - 200, desktop.width(), 172);
}

void TFrmKxrDebug::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SelectCurrent();
}

void TFrmKxrDebug::SelectCurrent()
{
    SetCurrentLine(currentLine_);
    const QListWidgetItem* line = LbScript->item(currentLine_);
    if (line == nullptr || TabControl->currentIndex() == 2)
        return;
    const QString text = line->text();
    const qsizetype first = text.indexOf(u'%');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'%', first + 1);
    if (second < 0)
        return;
    const QString prefix = text.mid(first + 1, second - first - 1).trimmed() + u'=';
    for (int row = 0; row < LbVars->count(); ++row)
        if (LbVars->item(row)->text().startsWith(prefix, Qt::CaseInsensitive)) {
            LbVars->setCurrentRow(row);
            return;
        }
}

const TFrmKxrDebug::TVariable* TFrmKxrDebug::FindVariable(const QString& name) const
{
    for (const TVariable& variable : variables_)
        if (variable.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &variable;
    return nullptr;
}

QString TFrmKxrDebug::HintAt(int line, int column) const
{
    const QListWidgetItem* item = LbScript->item(line);
    if (item == nullptr)
        return QString();
    const QString text = item->text();
    if (column < 0 || column >= text.size() || text[column] == u'%')
        return QString();
    const qsizetype open = text.lastIndexOf(u'%', column);
    const qsizetype close = text.indexOf(u'%', column);
    if (open < 0 || close < 0)
        return QString();
    // The marks pair from the line's start: "%a%+%b%" has a name between the
    // first two and the last two, none between the second and the third.
    if (text.left(open).count(u'%') % 2 != 0)
        return QString();
    const TVariable* variable = FindVariable(text.mid(open, close - open + 1));
    return variable ? DisplayName(variable->Name) + u'=' + variable->Value.trimmed() : QString();
}

void TFrmKxrDebug::ShowHint(const QPoint& position)
{
    const QListWidgetItem* item = LbScript->itemAt(position);
    const QString text = item ? HintAt(LbScript->row(item), int(std::lround(position.x() / kCharacterWidth)))
                              : QString();
    if (text.isEmpty()) {
        Hint->hide();
        return;
    }
    Hint->setText(text);
    Hint->adjustSize();
    Hint->move(LbScript->viewport()->mapToGlobal(position) + QPoint(15, 20));
    Hint->show();
}

bool TFrmKxrDebug::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LbScript->viewport()) {
        if (event->type() == QEvent::MouseMove)
            ShowHint(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            Hint->hide();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmKxrDebug::leaveEvent(QEvent* event)
{
    Hint->hide();
    QDialog::leaveEvent(event);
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
            LbVars->addItem(DisplayName(variable.Name) + u'=' + variable.Value.trimmed());
}
