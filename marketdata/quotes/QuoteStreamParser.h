// The quote stream of one quote connection: the contract list that arrives after login, then
// single-field tick records "[code][key=value]@". Keeps the latest QuoteRow of every contract
// and, per 100 ms cycle, the rows the ticks produced, and builds the cycle's quote batch
// (only instruments whose row changed, each with its ticks of the cycle).
//
// Ticks are read in place from the message: one lookup of the code per tick, and no text is
// made for a value that the row does not keep. A cycle holds at most MAX_BATCH_TICKS tick
// rows: a message that brings more hands the batch so far to the main window at once and goes
// on, so every tick still reaches it, in order, however large the message.
#pragma once
#include <afx.h>
#include <memory>
#include <vector>

#include "ContractList.h"
#include "NetMessage.h"
#include "QuoteTextCache.h"
#include "QuoteUpdate.h"

class CQuoteStreamParser
{
public:
    typedef CContractList ContractMap;

    enum { CONTRACT_TEXT_COUNT = 3 };
    enum { MAX_BATCH_TICKS = 4096 };

    CQuoteStreamParser();
    ~CQuoteStreamParser();
    CQuoteStreamParser(const CQuoteStreamParser&) = delete;
    CQuoteStreamParser& operator=(const CQuoteStreamParser&) = delete;

    // Start of a cycle: the tick history of every contract is emptied.
    void BeginCycle();

    // Handles one message of the connection; quoteDownFlag is the receiver's flag (cleared
    // by an accepted login that names userName). Sends WM_QUOTE_CONNECTION_DATA after a
    // contract list and WM_NEW_VERSION_FOUND on "status:-2" to mainWindow, and
    // WM_QUOTE_BATCH whenever the cycle's tick rows reach MAX_BATCH_TICKS.
    void ParseMessage(const NetMessage& message, int& quoteDownFlag, const CString& userName, HWND mainWindow);

    // Collects the contracts of a contract-list message; returns how many the map holds.
    int ParseContractList(const CString& message);

    // The cycle's batch: for every contract in code order whose row changed, the latest row
    // (halted = quoteDownFlag) with the rows of the cycle. Clears the changed marks.
    void BuildBatch(QuoteBatch& batch, int quoteDownFlag);
    // Every known row marked halted, with no tick history (the connection was lost).
    void BuildHaltedBatch(QuoteBatch& batch);

    class RowView;
    const ContractMap& GetContracts() const { return m_contracts; }
    const CString* GetContractTexts() const { return m_contractTexts; }
    RowView GetRows() const;
    const CString& GetOpenTime() const { return m_openTime; }
    const CString& GetStopTime() const { return m_stopTime; }
    // Tick rows held for the batch of the running cycle.
    size_t GetHeldTickCount() const { return m_heldTicks; }

private:
    enum { kInstrumentBlock = 256 };

    // What the parser keeps of a contract that ticked.
    struct Instrument
    {
        CString code;
        int codeLength = 0;   // its bytes up to a first zero byte
        size_t contract = 0;  // its number in m_contracts
        // Null while the row is the quiet one the last contract list gave it.
        std::unique_ptr<QuoteRow> row;
        QuoteTicks ticks;              // ticks of the running cycle, oldest first
        size_t lastTickCount = 0;      // rows of the previous batch: room taken at once
        bool queued = false;           // in m_changed
    };

public:
    // The latest row of every contract, by code.
    class RowView
    {
    public:
        explicit RowView(const CQuoteStreamParser& parser) : m_parser(parser) {}
        // std::out_of_range for a code that is no contract.
        QuoteRow at(const CString& code) const;
        size_t size() const { return m_parser.m_contracts.size(); }

    private:
        const CQuoteStreamParser& m_parser;
    };

private:
    void HandleLogin(const CString& text, int& quoteDownFlag, const CString& userName);
    void HandleContractList(const CString& text, int quoteDownFlag, HWND mainWindow);
    template <bool SingleByte>
    void HandleTicks(const NetMessage& message, int quoteDownFlag, HWND mainWindow);
    void ApplyTick(Instrument& instrument, const char* field, int fieldLength, const CString& time);
    void FlushBatch(int quoteDownFlag, HWND mainWindow);

    // The quiet row of a contract after its contract list: code, name and session times.
    QuoteRow QuietRow(size_t contract) const;
    // The row of a contract as it stands.
    QuoteRow RowOfContract(size_t contract) const;
    Instrument* FindInstrument(const char* code, int length);
    Instrument& AddInstrument(size_t contract);
    Instrument& InstrumentAt(size_t number) const;
    // The instrument of a contract that ticked, else null.
    Instrument* TickedInstrument(size_t contract) const;
    // The index of the codes, made again after a list added codes, when a tick asks.
    void BuildIndex();

    CString m_openTime;
    CString m_stopTime;
    // The session times of the last contract list, which its quiet rows carry.
    CString m_listOpenTime;
    CString m_listStopTime;
    CString m_contractTexts[CONTRACT_TEXT_COUNT];
    ContractMap m_contracts;
    // The instruments in blocks that never move (the batch points into them), made at a
    // contract's first tick: most contracts of a long list never tick.
    std::vector<std::unique_ptr<Instrument[]>> m_instrumentBlocks;
    size_t m_instrumentCount;
    // By contract number, null until it ticks; as long as the contracts from the first tick on.
    std::vector<Instrument*> m_instrumentOf;
    // Open addressing by the bytes of the code (contract number + 1, 0 for a free slot): one
    // probe sequence per tick, no key text.
    std::vector<unsigned> m_index;
    bool m_indexStale;
    Instrument* m_lastFound;
    // Instruments whose row changed since the last batch, in the order of their first change.
    std::vector<Instrument*> m_changed;
    size_t m_heldTicks;
    CQuoteTextCache m_texts;
};

inline CQuoteStreamParser::RowView CQuoteStreamParser::GetRows() const
{
    return RowView(*this);
}
