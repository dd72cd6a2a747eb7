// The predefined joins of the list editor: "Kapcsolat:" fills the file and
// the segments of one of the fixed joins, or clears them for one of the
// user's own; the key number and segments name fields of the parent record.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QSpinBox;
class TXButton;

class TSpecMezo : public QDialog {
    Q_OBJECT
public:
    explicit TSpecMezo(QWidget* owner);

    QComboBox* Kapcsolat;
    QLineEdit* Fajl;
    QSpinBox* Kulcs;
    std::array<QSpinBox*, 5> Szegmens{};
    TXButton* BtnRendben;
    TXButton* BtnPardon;

    std::array<uint8_t, 5> Segments() const;

private:
    void KapcsolatChange(int index);
};
