#include "tools/kova/helpers/TfrmFileProperties.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/helpers/TFileCacheList.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::helpers {

namespace {

QLabel* ValueLabel(const QString& name, const QString& text, QWidget* owner)
{
    auto* label = new QLabel(text, owner);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TfrmFileProperties::TfrmFileProperties(const QFileInfo& file, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFileProperties"));
    setWindowTitle(QStringLiteral("Tulajdonságok"));
    const TFileCacheItem type = GetShellFileInfo(file.absoluteFilePath());
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(type.Icon.pixmap(32, 32));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Név:"), ValueLabel(QStringLiteral("lbName"), file.fileName(), this));
    fields->addRow(QStringLiteral("Típus:"), ValueLabel(QStringLiteral("lbType"), type.TypeName, this));
    fields->addRow(QStringLiteral("Méret:"),
                   ValueLabel(QStringLiteral("lbSize"), QLocale().toString(file.size()) + QStringLiteral(" bájt"), this));
    fields->addRow(QStringLiteral("Módosítva:"),
                   ValueLabel(QStringLiteral("lbModified"),
                              file.lastModified().toString(QStringLiteral("yyyy.MM.dd HH:mm")), this));
    fields->addRow(QStringLiteral("Mappa:"),
                   ValueLabel(QStringLiteral("lbFolder"), QDir::toNativeSeparators(file.absolutePath()), this));
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(fields, 1);
    auto* buttons = RightButtonRow({ok});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

bool ShowFileProperties(const QString& fileName, QWidget* owner)
{
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.exists())
        return false;
    TfrmFileProperties dialog(file, owner);
    ShowModalScripted(&dialog);
    return true;
}

}  // namespace kova::helpers
