// A posting rule's verdict (posting/refusal.h) as the prompt's answer: the
// value, or the bell and the same field again. The screens ask by the same
// checks the posting runs post by.
#pragma once
#include "posting/refusal.h"
#include "ui/prompt.h"

namespace daybook {

template <class T>
Answer<T> answer_of(const Checked<T>& checked) {
    return checked ? Answer<T>::accept(*checked) : Answer<T>::refuse();
}

}  // namespace daybook
