// The contracts of a quote connection, by code. A contract list of a hundred thousand entries
// arrives at login: the list keeps the text of each list message it was given (shared, not
// copied) and for each contract only where its fields stand in it, and makes a contract's
// texts when they are asked for. A record of texts per contract, or a tree node, would cost
// the login far more than reading the list's bytes: every fresh page of memory is dear.
// Codes compare as C texts (strcmp), as CString's operator< does.
#pragma once
#include <afx.h>
#include <functional>
#include <iterator>
#include <string.h>
#include <vector>
#include "ContractRecord.h"

class CContractList
{
public:
    // One contract of a list text: its fields stand one after another, each followed by one
    // separator byte, from its code on. An extra field of length -1 is none: it reads "NULL".
    // Small on purpose: a long list's entries are fresh memory, and every page of it is dear.
    struct Listed
    {
        int codeAt = 0;
        int codeLength = 0;
        int nameLength = 0;
        int extraLength = -1;
        int number = 0;
        unsigned text = 0;  // set by MergeList
    };

    // The contracts in code order, each made as it is read.
    class const_iterator
    {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef ContractRecord value_type;
        typedef std::ptrdiff_t difference_type;
        typedef const ContractRecord* pointer;
        typedef ContractRecord reference;

        const_iterator(const CContractList& list, size_t position) : m_list(&list), m_position(position) {}
        ContractRecord operator*() const { return m_list->RecordAt(m_position); }
        const_iterator& operator++()
        {
            ++m_position;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_position == other.m_position; }
        bool operator!=(const const_iterator& other) const { return m_position != other.m_position; }

    private:
        const CContractList* m_list;
        size_t m_position;
    };

    size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, m_order.size()); }
    // The contract at a position of the code order.
    ContractRecord RecordAt(size_t position) const { return Record(m_order[position]); }

    size_t count(LPCSTR code) const { return FindNumber(code, (int)strlen(code)) >= 0 ? 1 : 0; }
    // The contract of the code; std::out_of_range when there is none.
    ContractRecord at(LPCSTR code) const;

    // Contracts keep their number from the list that first named their code; a later list
    // that names it again replaces its fields.
    ContractRecord Record(size_t number) const;
    CString Code(size_t number) const;
    CString Name(size_t number) const;
    // The code's bytes, valid while the list lives.
    const char* CodeBytes(size_t number, int& length) const;
    size_t NumberAt(size_t position) const { return m_order[position]; }
    size_t NumberCount() const { return m_entries.size(); }
    // The contract number of the code, -1 when there is none (a search in code order).
    int FindNumber(const char* code, int length) const;

    // Takes the contracts of one list text, in list order: each replaces the contract of its
    // code or is added; of a code listed twice the later entry stays. The text is kept while
    // any contract reads from it. `added` is told of the numbers of new codes.
    // `listed` is consumed.
    void MergeList(const CString& text, std::vector<Listed>& listed,
                   const std::function<void(size_t number)>& added = nullptr);
    // One contract given as a record (a list of its own).
    void Add(const ContractRecord& record);

private:
    typedef Listed Entry;

    CString FieldText(const Entry& entry, int at, int length) const;
    const char* Bytes(const Entry& entry, int at) const;
    int ExtraAt(const Entry& entry) const;
    // The list's entries in code order, one per code (the later of equal codes).
    std::vector<unsigned> SortedUnique(const CString& text, const std::vector<Listed>& listed) const;
    // strcmp's order of two codes, neither of which holds a zero byte.
    int CompareCodes(size_t a, size_t b) const;
    int CompareCode(size_t number, const char* code, int length) const;
    void DropUnusedTexts();

    std::vector<CString> m_texts;     // the list texts the contracts read from
    std::vector<size_t> m_textUses;   // contracts reading each text
    std::vector<Entry> m_entries;     // by contract number
    std::vector<unsigned> m_order;    // contract numbers in code order
};
