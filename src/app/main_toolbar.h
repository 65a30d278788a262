#pragma once

#include <QToolBar>

namespace tessalin::app {

// The standard toolbar. Torn off, its window is captioned "<appTitle> Toolbar" and cannot be closed.
class MainToolbar : public QToolBar {
    Q_OBJECT

public:
    MainToolbar(const QString& appTitle, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString appTitle;
};

}  // namespace tessalin::app
