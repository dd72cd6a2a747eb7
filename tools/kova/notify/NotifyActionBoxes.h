// The group "Figyelemmel kísért &akciók" of both notification editors: a
// box per action bit and "&Bármely esemény", which ticks them all and
// stands for every action while it is ticked.
#pragma once

#include <QGroupBox>

#include <vector>

class QCheckBox;

namespace kova::notify {

inline constexpr int AnyAction = 2147483647;

class TNotifyActionBoxes : public QGroupBox {
    Q_OBJECT
public:
    explicit TNotifyActionBoxes(QWidget* parent);

    // AnyAction while "&Bármely esemény" is ticked, else the ticked bits.
    int Mask() const;
    void SetMask(int mask);

signals:
    void MaskChanged();

private:
    void BoxClicked(QCheckBox* box, bool checked);

    QCheckBox* any_;
    std::vector<std::pair<QCheckBox*, int>> bits_;
    bool setting_ = false;
};

}  // namespace kova::notify
