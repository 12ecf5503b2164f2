#include "ContractList.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string.h>

namespace
{
// strcmp's order of two byte runs without a zero byte.
int CompareBytes(const char* a, int aLength, const char* b, int bLength)
{
    const int common = std::min(aLength, bLength);
    const int bytes = memcmp(a, b, (size_t)common);
    if (bytes != 0)
        return bytes;
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}
}

const char* CContractList::Bytes(const Entry& entry, const Field& field) const
{
    return m_texts[entry.text].GetString() + field.at;
}

CString CContractList::FieldText(const Entry& entry, const Field& field) const
{
    return CString(Bytes(entry, field), field.length);
}

ContractRecord CContractList::Record(size_t number) const
{
    const Entry& entry = m_entries[number];
    ContractRecord record;
    record.strCode = FieldText(entry, entry.code);
    record.strName = FieldText(entry, entry.name);
    record.nNumber = entry.number;
    record.strExtra = entry.extra.length < 0 ? CString("NULL") : FieldText(entry, entry.extra);
    return record;
}

CString CContractList::Code(size_t number) const
{
    return FieldText(m_entries[number], m_entries[number].code);
}

CString CContractList::Name(size_t number) const
{
    return FieldText(m_entries[number], m_entries[number].name);
}

const char* CContractList::CodeBytes(size_t number, int& length) const
{
    const Entry& entry = m_entries[number];
    length = entry.code.length;
    return Bytes(entry, entry.code);
}

int CContractList::CompareCode(size_t number, const char* code, int length) const
{
    int own = 0;
    const char* bytes = CodeBytes(number, own);
    return CompareBytes(bytes, own, code, length);
}

int CContractList::FindNumber(const char* code, int length) const
{
    const auto found = std::lower_bound(m_order.begin(), m_order.end(), 0, [&](unsigned number, int) {
        return CompareCode(number, code, length) < 0;
    });
    return found != m_order.end() && CompareCode(*found, code, length) == 0 ? (int)*found : -1;
}

ContractRecord CContractList::at(LPCSTR code) const
{
    const int number = FindNumber(code, (int)strlen(code));
    if (number < 0)
        throw std::out_of_range("no contract of that code");
    return Record((size_t)number);
}

std::vector<unsigned> CContractList::SortedUnique(const CString& text, const std::vector<Listed>& listed) const
{
    const char* bytes = text.GetString();
    const auto before = [&](unsigned a, unsigned b) {
        return CompareBytes(bytes + listed[a].code.at, listed[a].code.length, bytes + listed[b].code.at,
                            listed[b].code.length) < 0;
    };
    std::vector<unsigned> sorted(listed.size());
    std::iota(sorted.begin(), sorted.end(), 0u);
    if (!std::is_sorted(sorted.begin(), sorted.end(), before))
        std::stable_sort(sorted.begin(), sorted.end(), before);
    // Equal codes stand together in list order: the last of them stays.
    size_t kept = 0;
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        if (kept > 0 && !before(sorted[kept - 1], sorted[i]))
            sorted[kept - 1] = sorted[i];
        else
            sorted[kept++] = sorted[i];
    }
    sorted.resize(kept);
    return sorted;
}

void CContractList::MergeList(const CString& text, std::vector<Listed>& listed,
                              const std::function<void(size_t number)>& added)
{
    if (listed.empty())
        return;
    const unsigned textNumber = (unsigned)m_texts.size();
    m_texts.push_back(text);
    m_textUses.push_back(0);
    for (Listed& entry : listed)
        entry.text = textNumber;
    const std::vector<unsigned> sorted = SortedUnique(text, listed);
    if (m_entries.empty() && sorted.size() == listed.size() && std::is_sorted(sorted.begin(), sorted.end()))
    {
        // The usual first list, in code order: its entries are the contracts as they stand.
        m_entries.swap(listed);
        m_order = sorted;
        m_textUses[textNumber] = m_entries.size();
        if (added)
            for (size_t number = 0; number < m_entries.size(); ++number)
                added(number);
        listed.clear();
        return;
    }
    std::vector<unsigned> order;
    order.reserve(m_order.size() + sorted.size());
    size_t old = 0;
    for (unsigned item : sorted)
    {
        const Listed& entry = listed[item];
        const char* code = text.GetString() + entry.code.at;
        while (old < m_order.size() && CompareCode(m_order[old], code, entry.code.length) < 0)
            order.push_back(m_order[old++]);
        if (old < m_order.size() && CompareCode(m_order[old], code, entry.code.length) == 0)
        {
            Entry& replaced = m_entries[m_order[old]];
            --m_textUses[replaced.text];
            replaced = entry;
            order.push_back(m_order[old++]);
        }
        else
        {
            order.push_back((unsigned)m_entries.size());
            m_entries.push_back(entry);
            if (added)
                added(m_entries.size() - 1);
        }
        ++m_textUses[textNumber];
    }
    while (old < m_order.size())
        order.push_back(m_order[old++]);
    m_order.swap(order);
    listed.clear();
    DropUnusedTexts();
}

void CContractList::DropUnusedTexts()
{
    for (size_t text = 0; text < m_texts.size(); ++text)
        if (m_textUses[text] == 0)
            m_texts[text].Empty();
}

void CContractList::Add(const ContractRecord& record)
{
    const CString text = record.strCode + record.strName + record.strExtra;
    std::vector<Listed> listed(1);
    listed[0].code = {0, record.strCode.GetLength()};
    listed[0].name = {record.strCode.GetLength(), record.strName.GetLength()};
    listed[0].extra = {record.strCode.GetLength() + record.strName.GetLength(), record.strExtra.GetLength()};
    listed[0].number = record.nNumber;
    MergeList(text, listed);
}
