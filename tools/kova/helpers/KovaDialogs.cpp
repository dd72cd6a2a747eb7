#include "tools/kova/helpers/KovaDialogs.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <QShortcut>
#include <QUrl>

namespace kova::helpers {

namespace {

QString ChosenFile(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Named as the program's own file dialogs, so that a command file fills them.
    dialog.setObjectName(dialog.acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("SaveDialog")
                                                                         : QStringLiteral("OpenDialog"));
    NameDialogButtons(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The letters after the filter's last point: "RTF (*.rtf)" gives "rtf".
QString FilterExtension(const QString& filter)
{
    static const QRegularExpression extension(QStringLiteral("\\.(\\w+)\\W*$"));
    const QRegularExpressionMatch match = extension.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString ConfirmedSaveName(const QString& chosen, const QString& filter)
{
    QString name = chosen;
    const QString extension = FilterExtension(filter);
    if (QFileInfo(name).suffix().isEmpty() && !extension.isEmpty())
        name += u'.' + extension;
    if (QFileInfo::exists(name) &&
        !ConfirmYesNo(QStringLiteral("The %1 file already exists. Overwrite?").arg(name)))
        return {};
    return name;
}

}  // namespace

bool ConfirmYesNo(const QString& message)
{
    return PrfStd().MessageBox(message, mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

void InfoBox(const QString& message)
{
    PrfStd().MessageBox(message, mtInformation, mbOK, 0);
}

QString PromptOpenFile(const QString& startName, const QString& filter, const QString& caption)
{
    QFileDialog dialog(nullptr, caption, startName, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return ChosenFile(dialog);
}

QString PromptSaveFile(const QString& startName, const QString& filter)
{
    QFileDialog dialog(nullptr, QString(), startName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The question is ours, after the extension is added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString chosen = ChosenFile(dialog);
    // Of several filters the chosen one's extension, not the last one's.
    return chosen.isEmpty() ? chosen : ConfirmedSaveName(chosen, dialog.selectedNameFilter());
}

void SetButtonKey(QAbstractButton* button, const QKeySequence& key)
{
    auto* shortcut = new QShortcut(key, button);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible())
            button->click();
    });
}

void SendMailTo(const QString& address, const QString& subject)
{
    const QString link = QStringLiteral("mailto:%1?subject=%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(address, "@")),
                                  QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    ShellOpenFile(link, QString(), QString());
}

void RunShowingError(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

bool IsMoveOnKey(const QObject* watched, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto* combo = qobject_cast<const QComboBox*>(watched);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
           (combo == nullptr || !combo->view()->isVisible());
}

}  // namespace kova::helpers
