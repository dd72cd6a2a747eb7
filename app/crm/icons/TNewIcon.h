// The icon dialog "Új ikon": a name and the images of an icon file, which
// the user may replace from a .ico file or thin out image by image.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class TXButton;
class TllIconView;

namespace crm {

class TNewIcon : public QDialog {
    Q_OBJECT
public:
    explicit TNewIcon(QWidget* owner);

    void SetIcon(const QString& name, const QByteArray& iconFile);
    QString Name() const;
    // The icon file the images left in the view make.
    QByteArray IconFile() const;
    TllIconView& View() const { return *ivIkon_; }
    // "&Megnyitás...": replaces the images by those of the file; a file
    // that is no icon says so and leaves them.
    void OpenFile(const QString& fileName);

private:
    void UpdateControls();

    QLineEdit* edNev_;
    TllIconView* ivIkon_;
    TXButton* btnMegnyitas_;
    TXButton* btnTorles_;
    QLabel* lbMeret_;
    TXButton* btnRendben_;
    TXButton* btnPardon_;
};

// The "Új ikon" dialog over the active form, modal: shows the trimmed name
// and the icon file; on OK sets the trimmed name and the icon file rebuilt
// from the images left and answers true.
bool EditIcon(QString& name, QByteArray& iconFile);

} // namespace crm
