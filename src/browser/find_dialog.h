#pragma once
#include "views/record_search.h"

#include <QDialog>

class CSearchWorker;
class CZedrinView;
class QLabel;
class QLineEdit;
class QTableWidget;

// "Find Everything": a text searched in the names, nicknames and infocards of every record of
// the master lists; choosing a result (Enter or a double click) opens it in its tab.
class CFindDialog : public QDialog {
    Q_OBJECT
public:
    CFindDialog(CSearchWorker& worker, CZedrinView& view, QWidget* parent = nullptr);

    QLineEdit* textField() const { return text_; }
    QTableWidget* results() const { return results_; }
    QString statusText() const;
    // Searches for the field's text; the results come once the infocard texts are read.
    void find();
    // Opens the result shown in a row of the table.
    bool openResult(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The results of a search are shown.
    void resultsShown();

private:
    void showResults(const std::vector<SearchHit>& hits);
    void clearResults();

    CSearchWorker& worker_;
    CZedrinView& view_;
    QLineEdit* text_;
    QTableWidget* results_;
    QLabel* status_;
    QString pending_; // the text whose results are awaited
    std::vector<SearchHit> hits_;
};
