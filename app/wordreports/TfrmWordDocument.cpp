/*
 * Shows the document's path with three buttons and returns the user's choice as the dialog's
 * result code; the printing or saving itself is left to the caller.
 */
#include "app/wordreports/TfrmWordDocument.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

TfrmWordDocument::TfrmWordDocument(const QString& file, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWordDocument"));
    setWindowTitle(QStringLiteral("Dokumentum"));
    lblFile = new QLabel(QDir::toNativeSeparators(file), this);
    lblFile->setWordWrap(true);
    BtnNyomtatas = new TXButton(this);
    BtnNyomtatas->setText(QStringLiteral("Nyomtatás"));
    BtnMentes = new TXButton(this);
    BtnMentes->setText(QStringLiteral("Mentés"));
    BtnBezaras = new TXButton(this);
    BtnBezaras->setText(QStringLiteral("Bezárás"));
    NameObjects({{lblFile, "lblFile"}, {BtnNyomtatas, "BtnNyomtatas"}, {BtnMentes, "BtnMentes"},
                 {BtnBezaras, "BtnBezaras"}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFile);
    layout->addLayout(CentredButtonRow({BtnNyomtatas, BtnMentes, BtnBezaras}));
    // Enter saves, so a hasty key press does not start a print.
    BtnMentes->setDefault(true);
    // done() closes the dialog and sets its result code. Escape and the window's close button
    // bypass these handlers and end in QDialog's reject, with result 0.
    connect(BtnNyomtatas, &QPushButton::clicked, this, [this] { done(mrPrint); });
    connect(BtnMentes, &QPushButton::clicked, this, [this] { done(mrSave); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { done(mrClose); });
    CentreForm(this);
}

int ShowWordDocument(QWidget* owner, const QString& file)
{
    // The dialog lives on the stack and is destroyed on return, before its owner, so nothing stays
    // behind between calls.
    TfrmWordDocument dialog(file, owner);
    return ShowModalScripted(&dialog);
}
