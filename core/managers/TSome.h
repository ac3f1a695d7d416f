#pragma once

#include <memory>
#include <utility>

namespace ZCore {

// Type-erased payload of a notification. The publisher builds it on its stack, the hub hands
// the same object to every listener, and a receiver reads it back with cast<T>(). Constness is
// shallow: a receiver may change the held value and later receivers of the same delivery see it.
class TSome {
public:
    class Base {
    public:
        virtual ~Base() = default;
        virtual std::unique_ptr<Base> clone() const = 0;
    };

    template <typename T> class Derived : public Base {
    public:
        explicit Derived(T held) : value(std::move(held)) {}
        std::unique_ptr<Base> clone() const override { return std::make_unique<Derived>(value); }

        T value;
    };

    TSome() = default;
    explicit TSome(std::unique_ptr<Base> held) : m_held(std::move(held)) {}

    template <typename T> static TSome make(T value)
    {
        return TSome(std::make_unique<Derived<T>>(std::move(value)));
    }

    TSome(const TSome& other) : m_held(other.m_held ? other.m_held->clone() : nullptr) {}
    TSome& operator=(const TSome& other)
    {
        if (this != &other)
            m_held = other.m_held ? other.m_held->clone() : nullptr;
        return *this;
    }
    TSome(TSome&&) noexcept = default;
    TSome& operator=(TSome&&) noexcept = default;
    ~TSome() = default;

    Base* held() const { return m_held.get(); }

    // The held value when it is a T, otherwise null; never throws.
    template <typename T> T* cast() const
    {
        auto* derived = dynamic_cast<Derived<T>*>(m_held.get());
        return derived ? &derived->value : nullptr;
    }

private:
    std::unique_ptr<Base> m_held;
};

} // namespace ZCore
