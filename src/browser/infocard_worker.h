#pragma once
#include <cstdint>
#include <vector>

// Where the view hands the infocard ids of a selection: the worker that turns them into the
// pane's text. The view never waits for the text; it arrives later through setInfocardHtml.
class IInfocardWorker {
public:
    virtual ~IInfocardWorker() = default;
    // Replaces the pending request with these ids, shown in this order; 0 stands for none.
    virtual void RequestInfocards(std::vector<uint32_t> ids) = 0;
    // While disabled (the pane hidden) requests are kept and nothing is produced.
    virtual void SetEnabled(bool enabled) = 0;
};
