// Compiled by record_message_guards.cmake once as it stands (it must compile) and once for
// each GUARD_* case (each must fail): the map entry binds a handler through its message's
// declaration, and a sent record cannot be owned nor a posted one sent.
#include <afxwin.h>
#include <RecordMessage.h>

struct Fill
{
    int quantity;
};
struct Position
{
    int held;
};

typedef RecordMessage<WM_APP + 1, const Fill> FillMessage;
typedef PostedRecordMessage<WM_APP + 2, Position, kRecordInLParam> PositionPostedMessage;

class CGuardWnd : public CWnd
{
public:
    LRESULT OnFill(const Fill* fill) { return fill != nullptr ? fill->quantity : 0; }
    LRESULT OnPosition(std::unique_ptr<Position> position, INT_PTR) { return position ? position->held : 0; }
    LRESULT OnWrongRecord(const Position* position) { return position != nullptr ? position->held : 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGuardWnd, CWnd)
    ON_RECORD_MESSAGE(FillMessage, &CGuardWnd::OnFill)
    ON_RECORD_MESSAGE(PositionPostedMessage, &CGuardWnd::OnPosition)
#ifdef GUARD_WRONG_HANDLER
    ON_RECORD_MESSAGE(FillMessage, &CGuardWnd::OnWrongRecord)
#endif
#ifdef GUARD_OWNING_HANDLER_OF_SENT
    ON_RECORD_MESSAGE(FillMessage, &CGuardWnd::OnPosition)
#endif
END_MESSAGE_MAP()

void Senders(HWND target, WPARAM wParam, LPARAM lParam)
{
    Fill fill = {3};
    FillMessage::Send(target, fill);
    PositionPostedMessage::Post(target, std::unique_ptr<Position>(new Position{2}));
#ifdef GUARD_TAKE_OF_SENT
    std::unique_ptr<const Fill> taken = FillMessage::Take(wParam, lParam);
#endif
#ifdef GUARD_SEND_OF_POSTED
    Position position = {1};
    PositionPostedMessage::Send(target, position);
#endif
    (void)wParam;
    (void)lParam;
}
