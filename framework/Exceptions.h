#pragma once
// Failures travel as exceptions carrying a message for the player; the application's
// default handler shows it and the program goes on.

#include <QString>

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : FMessage(std::move(message))
        , FUtf8(FMessage.toStdString())
    {
    }
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

class ERangeError : public Exception {
    using Exception::Exception;
};
class EConvertError : public Exception {
    using Exception::Exception;
};
class EStringListError : public Exception {
    using Exception::Exception;
};
class EComponentError : public Exception {
    using Exception::Exception;
};
class EFileError : public Exception {
    using Exception::Exception;
};
class EFOpenError : public EFileError {
    using EFileError::EFileError;
};
class EFCreateError : public EFileError {
    using EFileError::EFileError;
};
