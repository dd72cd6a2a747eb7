// "Új állomány" / "Állomány módosítása": one file link's path and note,
// with the recent-files list the user picks from. It only answers; the
// service object stores the link.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kova {
class THotLabel;
}
namespace kova::common {
class TKovaCom;
struct TKovaFileLinkRequest;
} // namespace kova::common

namespace kova::event {

class TfrmFiles : public QDialog {
    Q_OBJECT
public:
    // The recent files read from the registry ("FileList").
    TfrmFiles(common::TKovaCom& com, const common::TKovaFileLinkRequest& request, QWidget* owner);
    // The recent files written back.
    ~TfrmFiles() override;

    // The path into the combo and to the top of the recent list (at most
    // ten, blanks not kept).
    void SetFile(const QString& fileName);
    QString FileName() const;
    QString Note() const;
    const QStringList& RecentFiles() const { return recent_; }

private:
    void Browse();
    void UpdateOk();

    common::TKovaCom& com_;
    QStringList recent_;
    QComboBox* cbFile_ = nullptr;
    QLineEdit* edNote_ = nullptr;
    QPushButton* btnOk_ = nullptr;
};

bool ShowFileLinkDialog(common::TKovaCom& com, common::TKovaFileLinkRequest& request);

} // namespace kova::event
