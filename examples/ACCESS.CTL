% ACCESS.CTL of the demo system
Access Transient
        Level           0
        Desc            Transient
End Access

Access Normal
        Level           10
        Desc            Normal
End Access

Access Privil
        Level           20
        Desc            Privileged
End Access

Access Sysop
        Level           100
        Desc            System operator
End Access
