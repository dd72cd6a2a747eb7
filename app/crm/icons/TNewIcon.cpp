/*
 * Edits a name and a list of icon images and gives both back once the user accepts. A change of
 * the name or of the images leads to UpdateControls, which works out the size text and whether the
 * delete and OK buttons may be used. EditIcon makes the round trip for callers: it loads the
 * dialog, runs it and reads the results after OK.
 */
#include "app/crm/icons/TNewIcon.h"

#include "app/crm/icons/ContainerStore.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/ll/TllIcon.h"
#include "base/ll/TllIconView.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace crm {

TNewIcon::TNewIcon(QWidget* owner)
    : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("NewIcon"));
    setWindowTitle(QStringLiteral("Új ikon"));
    setMinimumSize(300, 400);
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Megnevezés:"), this);
    edNev_ = new QLineEdit(this);
    edNev_->setObjectName(QStringLiteral("edNev"));
    nameLabel->setBuddy(edNev_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(edNev_);
    layout->addLayout(nameRow);

    auto* iconRow = new QHBoxLayout;
    ivIkon_ = new TllIconView(this);
    ivIkon_->setObjectName(QStringLiteral("ivIkon"));
    iconRow->addWidget(ivIkon_, 1);
    auto* iconButtons = new QVBoxLayout;
    btnMegnyitas_ = new TXButton(this);
    btnMegnyitas_->setObjectName(QStringLiteral("btnMegnyitas"));
    btnMegnyitas_->setText(QStringLiteral("&Megnyitás..."));
    btnMegnyitas_->SetBitmap(QStringLiteral("BTNNYIT"));
    btnMegnyitas_->SetHotKey(Qt::Key_O, Qt::ControlModifier);
    btnTorles_ = new TBtnTorol(this);
    btnTorles_->setObjectName(QStringLiteral("btnTorles"));
    iconButtons->addWidget(btnMegnyitas_);
    iconButtons->addWidget(btnTorles_);
    iconButtons->addStretch();
    iconRow->addLayout(iconButtons);
    layout->addLayout(iconRow, 1);

    lbMeret_ = new QLabel(this);
    lbMeret_->setObjectName(QStringLiteral("lbMeret"));
    layout->addWidget(lbMeret_);

    auto* buttons = new QHBoxLayout;
    btnRendben_ = new TBtnRendben(this);
    btnPardon_ = new TBtnPardon(this);
    buttons->addStretch();
    for (QPushButton* button : {btnRendben_, btnPardon_}) {
        // In a dialog Qt lets Enter press an auto-default button; turned off, Enter in the name
        // field does not set one off this way.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(edNev_, &QLineEdit::textChanged, this, &TNewIcon::UpdateControls);
    // The view reports through a plain callback and not a signal, so one assignment here serves
    // for both loading and deleting images.
    ivIkon_->OnChange = [this](TllCustomIconView*) { UpdateControls(); };
    connect(btnMegnyitas_, &QPushButton::clicked, this, [this] {
        QFileDialog files(this, QStringLiteral("Megnyitás"), QString(), QStringLiteral("Ikon (*.ico)"));
        files.setAcceptMode(QFileDialog::AcceptOpen);
        files.setFileMode(QFileDialog::ExistingFile);
        files.setDefaultSuffix(QStringLiteral("ico"));
        if (ShowModalScripted(&files) == QDialog::Accepted && !files.selectedFiles().isEmpty())
            OpenFile(files.selectedFiles().first());
    });
    connect(btnTorles_, &QPushButton::clicked, this, [this] {
        // The enabled state carries the rule from UpdateControls: an image is selected and at
        // least one other remains.
        if (btnTorles_->isEnabled())
            ivIkon_->IconList().Delete(ivIkon_->ItemIndex());
    });
    connect(btnRendben_, &QPushButton::clicked, this, [this] {
        // Accepting depends on the same test as the button, so a caller gets a name that is not
        // empty and a size below the limit.
        if (btnRendben_->isEnabled())
            accept();
    });
    connect(btnPardon_, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the starting state: with no name yet, OK is disabled.
    UpdateControls();
}

void TNewIcon::SetIcon(const QString& name, const QByteArray& iconFile)
{
    edNev_->setText(name.trimmed());
    TllIcon& list = ivIkon_->IconList();
    // Cleared before the test for an empty file, so that a new container starts with an empty
    // view.
    list.Clear();
    if (iconFile.isEmpty())
        return;
    QByteArray bytes = iconFile;
    // QBuffer works on a byte array it can point to and that is not const, hence the local copy,
    // which has to outlive the stream.
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        list.LoadFromStream(stream);
    } catch (const EllIconException&) {
        // A damaged stored icon shows no images; the user may open another.
    }
}

QString TNewIcon::Name() const { return edNev_->text().trimmed(); }

// No images give an empty array, the same value SetIcon takes as no icon, rather than an icon file
// without images.
QByteArray TNewIcon::IconFile() const
{
    return ivIkon_->IconList().GetCount() == 0 ? QByteArray() : ivIkon_->IconList().SaveToBytes();
}

void TNewIcon::OpenFile(const QString& fileName)
{
    // The file is loaded into a list of its own first. If it throws, the images in the view have
    // not been touched yet.
    TllIcon opened;
    try {
        opened.LoadFromFile(fileName);
    } catch (const EllIconException& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    TllIcon& list = ivIkon_->IconList();
    list.Clear();
    // Index -1 asks for the whole opened list, not for one image.
    list.CopyFromList(opened, -1, 0);
}

void TNewIcon::UpdateControls()
{
    const int count = ivIkon_->IconList().GetCount();
    const qint64 size = ivIkon_->IconList().GetDataSize();
    // The last image cannot be deleted, only replaced by opening another file.
    btnTorles_->setEnabled(ivIkon_->ItemIndex() >= 0 && count > 1);
    lbMeret_->setText(QStringLiteral("Méret: %1 byte").arg(FormatThousands(0, double(size))));
    QPalette palette = lbMeret_->palette();
    // The limit itself is already too much: 54999 bytes show in black and can be accepted, 55000
    // show in red and disable OK.
    palette.setColor(QPalette::WindowText, size >= kContainerIconLimit ? Qt::red : Qt::black);
    lbMeret_->setPalette(palette);
    // A size of 0 also blocks OK, though its text stays black.
    btnRendben_->setEnabled(!Name().isEmpty() && size > 0 && size < kContainerIconLimit);
}

bool EditIcon(QString& name, QByteArray& iconFile)
{
    TNewIcon dialog(QApplication::activeWindow());
    dialog.SetIcon(name, iconFile);
    // On cancel both arguments keep the values they came with, so the caller can simply return.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.Name();
    iconFile = dialog.IconFile();
    return true;
}

} // namespace crm
