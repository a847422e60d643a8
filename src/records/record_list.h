#pragma once

#include <cstddef>

namespace vorda {

// A list of record types, walked at compile time: the record dictionaries build one
// adapter per type, and the tests run the same checks over every type.
template<class... Records> struct RecordList {
    static constexpr std::size_t size = sizeof...(Records);

    // Calls f.template operator()<R>() for each record type, in order.
    template<class F> static void forEach(F &&f)
    {
        (f.template operator()<Records>(), ...);
    }
};

template<class... Lists> struct JoinRecordLists;
template<class... A> struct JoinRecordLists<RecordList<A...>> {
    using type = RecordList<A...>;
};
template<class... A, class... B, class... Rest> struct JoinRecordLists<RecordList<A...>, RecordList<B...>, Rest...> {
    using type = typename JoinRecordLists<RecordList<A..., B...>, Rest...>::type;
};

} // namespace vorda
