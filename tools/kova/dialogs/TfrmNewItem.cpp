/*
 * Builds the text prompt for a contribution around one rich-text editor and gives the typed text
 * back as RTF. The editor's change signal keeps the Ok button enabled exactly while there is text,
 * so Reset, by clearing the editor, also disables Ok again for the next use. The window's place is
 * loaded at the end of construction and saved in the destructor.
 */
#include "tools/kova/dialogs/TfrmNewItem.h"

#include "base/containers/ButtonRow.h"
#include "base/core/CodePage.h"
#include "base/richtext/RichText.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kova::dialogs {

TfrmNewItem::TfrmNewItem(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNewItem"));
    setWindowTitle(QStringLiteral("Új hozzászólás"));
    edText_ = new QTextEdit(this);
    edText_->setObjectName(QStringLiteral("edText"));
    auto* label = new QLabel(QStringLiteral("&Hozzászólás:"), this);
    label->setBuddy(edText_);
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edText_, 1);
    layout->addLayout(buttons);
    connect(edText_, &QTextEdit::textChanged, this,
            [this] { btnOk_->setEnabled(!edText_->document()->isEmpty()); });
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Set by hand once: the editor starts empty and has sent no change signal yet.
    btnOk_->setEnabled(false);
    helpers::LoadKovaPlacement(this);
}

TfrmNewItem::~TfrmNewItem()
{
    // An exception leaving a destructor would end the program, so a failed save of the place stops
    // here.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

void TfrmNewItem::Reset()
{
    edText_->clear();
    edText_->setFocus();
}

QString TfrmNewItem::RichText() const
{
    // The RTF is plain ASCII.
    return FromCp1250(DocumentToRtf(*edText_->document()));
}

}  // namespace kova::dialogs
