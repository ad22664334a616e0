/*
 * Puts a wrapped worker process's request threads under CRequestSlots accounting. Each client's
 * view sends StartRequestThread through StartRequest, which lets the request run now, wait, or not
 * start at all. A running request's thread carries a CRunning record in t_running. When that
 * request's slot is given back, either early through SlotGiverOfThisThread or after its work ends,
 * the waiting ticket that CRequestSlots names runs next on the same thread, with no new thread
 * started. m_lock serialises every use of m_slots and of m_waitingWork, which holds the work of
 * each waiting ticket.
 */
#include "worker/server/BoundedWorkerProcess.h"

#include <optional>

#include "worker/RequestThreadPool.h"

namespace ergasto {

// What a worker object of one client sees: the process, with the client's requests.
class CBoundedWorkerProcess::CClientView : public IWorkerProcess {
public:
    CClientView(std::shared_ptr<CBoundedWorkerProcess> owner, ClientId client)
        : m_owner(std::move(owner)), m_client(std::move(client))
    {
    }
    // Only starting a thread goes through the slots; the process id, ending the process and the
    // report gate are the wrapped process's own.
    int ProcessId() const override { return m_owner->m_process->ProcessId(); }
    bool StartRequestThread(std::function<void()> work) override
    {
        return m_owner->StartRequest(m_client, std::move(work));
    }
    bool EndProcess() override { return m_owner->m_process->EndProcess(); }
    std::shared_ptr<CReportGate> ReportGate() override { return m_owner->m_process->ReportGate(); }

private:
    std::shared_ptr<CBoundedWorkerProcess> m_owner;
    ClientId m_client;
};

CBoundedWorkerProcess::CBoundedWorkerProcess(std::shared_ptr<IWorkerProcess> process, CRequestSlots::Limits limits)
    : m_process(std::move(process)), m_slots(limits)
{
}

std::shared_ptr<IWorkerProcess> CBoundedWorkerProcess::ForClient(ClientId client)
{
    return std::make_shared<CClientView>(shared_from_this(), std::move(client));
}

bool CBoundedWorkerProcess::StartRequest(const ClientId& client, std::function<void()> work)
{
    CRequestSlots::Admitted admitted;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Admission and storing a waiting request's work happen under one lock, so a slot given
        // back on another thread always finds the work of the ticket it names.
        admitted = m_slots.admit(client);
        if (admitted.admission == CRequestSlots::Admission::Wait)
            m_waitingWork.emplace(admitted.ticket, std::move(work));
    }
    // Refused returns false; Wait returns true, and the work is run later by whichever thread
    // gives a slot to its ticket.
    if (admitted.admission != CRequestSlots::Admission::Run)
        return admitted.admission == CRequestSlots::Admission::Wait;
    auto self = shared_from_this();
    // The lambda reaches the work through a shared pointer, so copying the lambda copies only that
    // pointer.
    auto shared = std::make_shared<std::function<void()>>(std::move(work));
    const auto ticket = admitted.ticket;
    if (m_process->StartRequestThread([self, ticket, shared] { self->RunThenWaiting(ticket, std::move(*shared)); }))
        return true;
    // The thread could not be started: the ticket gives its slot back without starting anything
    // waiting, and the caller learns that nothing will run.
    std::lock_guard<std::mutex> guard(m_lock);
    m_slots.withdraw(ticket);
    return false;
}

// A running request, as its thread and its report's answer share it.
struct CBoundedWorkerProcess::CRunning {
    std::weak_ptr<CBoundedWorkerProcess> owner;
    CRequestSlots::Ticket ticket = 0;
    bool given = false;                    // the slot is back; guarded by the owner's m_lock
    std::optional<CRequestSlots::Ticket> next;   // what the thread runs next, given with the slot
    std::function<void()> nextWork;
};

thread_local std::shared_ptr<CBoundedWorkerProcess::CRunning> CBoundedWorkerProcess::t_running;

std::function<void()> CBoundedWorkerProcess::SlotGiverOfThisThread()
{
    // Empty on a thread that is not running a request through RunThenWaiting.
    if (!t_running)
        return {};
    // The giver holds the record and only a weak owner, so it does nothing once the owner is gone;
    // GiveBack's given flag turns every later call, RunThenWaiting's own included, into a no-op.
    return [running = t_running] {
        if (const auto owner = running->owner.lock()) {
            std::lock_guard<std::mutex> guard(owner->m_lock);
            owner->GiveBack(*running);
        }
    };
}

void CBoundedWorkerProcess::GiveBack(CRunning& running)
{
    if (running.given)
        return;
    running.given = true;
    // The next waiting ticket takes the slot now, and its work moves into the record; this thread
    // runs it after the current request ends, even when the slot went back early.
    running.next = m_slots.finish(running.ticket);
    if (running.next) {
        const auto it = m_waitingWork.find(*running.next);
        running.nextWork = std::move(it->second);
        m_waitingWork.erase(it);
    }
}

void CBoundedWorkerProcess::RunThenWaiting(CRequestSlots::Ticket ticket, std::function<void()> work)
{
    for (;;) {
        auto running = std::make_shared<CRunning>();
        running->owner = weak_from_this();
        running->ticket = ticket;
        // Set for the run so the work's report can reach SlotGiverOfThisThread, and reset
        // afterwards so no giver is handed out for a finished request.
        t_running = running;
        RunRequestWork(work);
        t_running.reset();
        work = nullptr;  // the request's record (and its callback) go with it
        std::lock_guard<std::mutex> guard(m_lock);
        GiveBack(*running);
        // With no next ticket the thread leaves; the guard ends with each round, so the next work
        // runs without m_lock held.
        if (!running->next)
            return;
        ticket = *running->next;
        work = std::move(running->nextWork);
    }
}

void CBoundedWorkerProcess::DropWaiting(const std::string& connection)
{
    // Declared before the guard, so it is destroyed after m_lock is released, and the dropped work
    // ends without the lock held.
    std::vector<std::function<void()>> dropped;   // destroyed outside the lock
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto ticket : m_slots.dropWaiting(connection)) {
        const auto it = m_waitingWork.find(ticket);
        dropped.push_back(std::move(it->second));
        m_waitingWork.erase(it);
    }
}

std::size_t CBoundedWorkerProcess::Running() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_slots.running();
}

std::size_t CBoundedWorkerProcess::Waiting() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_slots.waiting();
}

}  // namespace ergasto
