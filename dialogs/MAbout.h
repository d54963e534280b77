#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <utility>

class TLabel;
class TImage;

// The about box: the program's name, description, version, maker and rights holder, read
// from the version information of an executable file, beside the program's icon drawn at
// twice its size. It closes with its one button (or Esc) and then deletes itself, so create
// it with new.
class TFMAbout : public QDialog {
    Q_OBJECT
public:
    // versionFile: the file whose version information is shown; the running executable when
    // empty. The box is centred over parent's window.
    explicit TFMAbout(QWidget *parent = nullptr, const QString &versionFile = QString());

    void ButtonOKClick();

private:
    void FormCreate(const QString &versionFile);
    void ShowDoubledIcon();
    void DescribeForReader();

    TLabel *label1_;
    TLabel *label2_;
    TLabel *label3_;
    TLabel *label4_;
    TLabel *label5_;
    TImage *image1_;
    // The headings and their labels, in the order a reader reads them.
    std::array<std::pair<TLabel *, TLabel *>, 5> readingOrder_{};
};
