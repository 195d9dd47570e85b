#pragma once

#include <QWidget>

namespace scanwright {

// The small "Files" window (Form3) shown while the data files load: a picture, no controls.
class FilesWindow : public QWidget {
    Q_OBJECT
public:
    explicit FilesWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace scanwright
