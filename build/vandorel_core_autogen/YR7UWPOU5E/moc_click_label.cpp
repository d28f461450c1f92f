/****************************************************************************
** Meta object code from reading C++ file 'click_label.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../platform/click_label.h"
#include <QtGui/qtextcursor.h>
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'click_label.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
// The string table that the metadata refers to by index. Each character array has room for its
// text and the terminating zero, so the 20 characters of the class name take 21.
struct qt_meta_stringdata_platform__ClickLabel_t {
    uint offsetsAndSizes[6];
    char stringdata0[21];
    char stringdata1[8];
    char stringdata2[1];
};
// Offsets count from the start of the whole struct, so the size of the leading offset array is
// added. With 4-byte uints that is 24, which puts "clicked" at 24 + 21 = 45 with length 7.
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_platform__ClickLabel_t::offsetsAndSizes) + ofs), len 
Q_CONSTINIT static const qt_meta_stringdata_platform__ClickLabel_t qt_meta_stringdata_platform__ClickLabel = {
    {
        QT_MOC_LITERAL(0, 20),  // "platform::ClickLabel"
        QT_MOC_LITERAL(21, 7),  // "clicked"
        QT_MOC_LITERAL(29, 0)   // ""
    },
    "platform::ClickLabel",
    "clicked",
    ""
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// Entries refer to each other by position. The header fills 14 numbers, so the one method starts
// at index 14; its record takes six more, so its parameters start at 20. Name 1 and tag 2 are
// indexes into the string table.
Q_CONSTINIT static const uint qt_meta_data_platform__ClickLabel[] = {

 // content:
      10,       // revision
       0,       // classname
       0,    0, // classinfo
       1,   14, // methods
       0,    0, // properties
       0,    0, // enums/sets
       0,    0, // constructors
       0,       // flags
       1,       // signalCount

 // signals: name, argc, parameters, tag, flags, initial metatype offsets
       1,    0,   20,    2, 0x06,    1 /* Public */,

 // signals: parameters
    QMetaType::Void,

       0        // eod
};

// Linking to QLabel's meta-object lets lookups continue in the base class. In the metatype list
// the class itself is entry 0 and the return type of clicked is entry 1, the offset the signal's
// record gives.
Q_CONSTINIT const QMetaObject platform::ClickLabel::staticMetaObject = { {
    QMetaObject::SuperData::link<QLabel::staticMetaObject>(),
    qt_meta_stringdata_platform__ClickLabel.offsetsAndSizes,
    qt_meta_data_platform__ClickLabel,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_platform__ClickLabel_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<ClickLabel, std::true_type>,
        // method 'clicked'
        QtPrivate::TypeAndForceComplete<void, std::false_type>
    >,
    nullptr
} };

void platform::ClickLabel::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<ClickLabel *>(_o);
        (void)_t;
        // The id is local to this class: 0 is clicked, and any other value does nothing.
        switch (_id) {
        case 0: _t->clicked(); break;
        default: ;
        }
    } else if (_c == QMetaObject::IndexOfMethod) {
        int *result = reinterpret_cast<int *>(_a[0]);
        {
            using _t = void (ClickLabel::*)();
            // Finds a signal's index from its member pointer. Without a match the result is left
            // untouched.
            if (_t _q_method = &ClickLabel::clicked; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 0;
                return;
            }
        }
    }
    (void)_a;
}

const QMetaObject *platform::ClickLabel::metaObject() const
{
    // A dynamic meta-object installed on this instance takes precedence over the static one.
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *platform::ClickLabel::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    if (!strcmp(_clname, qt_meta_stringdata_platform__ClickLabel.stringdata0))
        return static_cast<void*>(this);
    // A name that is not this class's own is passed up the base classes.
    return QLabel::qt_metacast(_clname);
}

int platform::ClickLabel::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    // The base class takes its own ids first and returns what remains, so an id just past QLabel's
    // methods arrives here as 0. A negative result means the call is already handled.
    _id = QLabel::qt_metacall(_c, _id, _a);
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 1)
            qt_static_metacall(this, _c, _id, _a);
        // Taking off this class's one method turns a handled 0 into -1 and lets a derived class
        // count its own ids from 0.
        _id -= 1;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        // The signal has no arguments, so there is no type to register and an invalid QMetaType is
        // reported.
        if (_id < 1)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 1;
    }
    return _id;
}

// SIGNAL 0
void platform::ClickLabel::clicked()
{
    // The 0 is the signal's local index and must agree with the tables above. No argument array is
    // needed without parameters or a return value.
    QMetaObject::activate(this, &staticMetaObject, 0, nullptr);
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
