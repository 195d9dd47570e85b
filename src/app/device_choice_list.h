#pragma once

#include <QComboBox>

namespace scanwright {

// The SetUp page's list of serial devices. It says when it is about to open, so that it can be filled
// with the devices there are at that moment (an adapter may have been plugged in since).
class DeviceChoiceList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        emit aboutToOpen();
        QComboBox::showPopup();
    }

signals:
    void aboutToOpen();
};

} // namespace scanwright
