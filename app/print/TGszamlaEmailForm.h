// "Küldés e-mail-ben": sends the document the print form shows as mail
// attachments, every page of every copy a picture or text file, and its
// attachment sheet as a workbook when it has one, through TXSmtp; the
// sender gets a copy. The page files live in a private
// temporary folder that goes with the form, sent or not. The recipient is
// typed in (no contact list is read).
#pragma once

#include <QDialog>
#include <QTemporaryDir>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TGSzamlaForm;

class TGszamlaEmailForm : public QDialog {
public:
    // voucherNumber names the page files and the subject.
    TGszamlaEmailForm(TGSzamlaForm& printForm, const QString& voucherNumber);
    ~TGszamlaEmailForm() override;

    // "&Rendben": writes the pages and sends them; true when the server
    // took the mail (the form then closes). A recipient without "@" gets
    // "Hibás e-mail cím: " and nothing is sent; a send error shows the
    // server's text and the form stays. A page that cannot be written is
    // or a sheet that cannot be written is named, and nothing is sent.
    bool SendMail();
    // The attachment files of the last send.
    const QStringList& Attachments() const { return attachments_; }
    QString TemporaryFolder() const { return folder_.path(); }

    QLineEdit* Kuldo = nullptr;
    QLineEdit* Cimzett = nullptr;
    QLineEdit* Targy = nullptr;
    QLineEdit* SioAttach = nullptr;
    QComboBox* SioTip = nullptr;
    // The attachment sheet's file, empty when the document has none.
    QLineEdit* SioAttachEx = nullptr;
    QSpinBox* SioPld = nullptr;
    QPlainTextEdit* MsgMemo = nullptr;

private:
    void TypeChanged(int kind);

    TGSzamlaForm& printForm_;
    QTemporaryDir folder_;
    QStringList attachments_;
};
